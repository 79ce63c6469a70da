import { describe, expect, it } from 'vitest';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { formatMachineDateTime } from '../shared/iceland-dates';
import { markerDiameter, takesSingular } from './earthquake-format';
import { largestEvent, popupLines } from './earthquake-popup';
import type { EarthquakeEvent } from './earthquake-types';
import { earthquakeMessages } from './earthquakes.i18n';

const event = (magnitude: number, extra: Partial<EarthquakeEvent> = {}): EarthquakeEvent => ({
  magnitude,
  region: 'Bárðarbunga',
  occurredAt: new Date(2026, 4, 7, 9, 5),
  latitude: 64.63912,
  longitude: -17.51534,
  depthKm: 6.25,
  ...extra,
});

describe('earthquake markers', () => {
  it.each([
    [6, false, 30],
    [6, true, 38],
    [5, true, 38],
    [0, false, 12],
    [0.4, false, 12],
    [2, false, 18],
    [2, true, 26],
  ])('M%s (largest: %s) is %s px across', (magnitude, largest, diameter) => {
    expect(markerDiameter(magnitude, largest)).toBe(diameter);
  });

  it('takes the first of equal largest magnitudes', () => {
    const events = [event(1), event(3.1, { region: 'first' }), event(3.1, { region: 'second' })];
    expect(largestEvent(events)?.region).toBe('first');
    expect(largestEvent([])).toBeNull();
  });

  it('writes the popup in both languages with Icelandic month names and point coordinates', () => {
    const localization = new LocalizationStore(mergeFragments([earthquakeMessages]));
    const t = (key: string) => localization.t(key);
    const lines = (e: EarthquakeEvent, largest: boolean) => popupLines(e, largest, localization.language, t).map((line) => [line.label, line.value]);
    expect(lines(event(3.4), true)).toEqual([
      [undefined, 'M3,4 · Stærsti skjálftinn'],
      ['Tími', '7. maí 2026 kl. 09:05'],
      ['Dýpi', '6,3 km'],
      ['Svæði', 'Bárðarbunga'],
      ['Hnit', '64.6391, -17.5153'],
      [undefined, 'Heimild: Veðurstofa Íslands'],
    ]);
    expect(lines(event(0.8, { region: null, depthKm: null }), false).slice(2, 4)).toEqual([
      ['Dýpi', 'Óþekkt'],
      ['Svæði', 'Óþekkt svæði'],
    ]);
    localization.setLanguage('en');
    expect(lines(event(3.4), false).slice(0, 3)).toEqual([
      [undefined, 'M3.4'],
      ['Time', '07 May 2026, 09:05'],
      ['Depth', '6.3 km'],
    ]);
    expect(['jan.', 'feb.', 'mar.', 'apr.', 'maí', 'jún.', 'júl.', 'ágú.', 'sep.', 'okt.', 'nóv.', 'des.']).toEqual(
      Array.from({ length: 12 }, (_, month) => formatMachineDateTime(new Date(2026, month, 1, 0, 0), 'is').split(' ')[1]),
    );
  });

  it.each([
    [1, 'is', true],
    [21, 'is', true],
    [11, 'is', false],
    [33, 'is', false],
    [1, 'en', true],
    [21, 'en', false],
  ] as const)('%s takes the singular in %s: %s', (count, language, singular) => {
    expect(takesSingular(count, language)).toBe(singular);
  });
});
