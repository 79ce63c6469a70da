import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { localization } from '../../core/i18n';
import { units } from '../../core/units';
import type { JourneyResult } from '../journey/model';
import { assessmentOf, demoJourneyResult } from './__fixtures__/journey-results';
import { JourneyResultView } from './journey-result-view';

let section: HTMLElement;
let view: JourneyResultView;
const NOW = Date.parse('2026-12-20T12:00:00Z');

const text = (selector: string): string => section.querySelector(selector)?.textContent ?? '';
const texts = (selector: string): string[] => [...section.querySelectorAll(selector)].map((element) => element.textContent ?? '');

beforeEach(() => {
  // Ages are told against the clock at drawing time.
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  localization.setLanguage('is');
  section = document.createElement('section');
  section.dataset.journeyResult = '';
  document.body.append(section);
  view = new JourneyResultView(section);
});

afterEach(() => {
  vi.useRealTimers();
  view.destroy();
  section.remove();
  localization.setLanguage('is');
});

describe('the demonstration journey', () => {
  it('is red for the closure at Blönduós, in Icelandic and, after a language change, in English', () => {
    view.render(demoJourneyResult(NOW));
    expect(section.querySelector('[data-journey-assessment]')?.getAttribute('data-journey-assessment-level')).toBe('red');
    expect(text('[data-journey-assessment-title]')).toBe('🔴 Rautt — Vegur lokaður við Blönduós');
    expect(texts('.journey-timeline-segment__assessment')).toEqual([
      '🟡 Gult — Hálkublettir við Borgarnes',
      '🟡 Gult — Hálkublettir við Borgarnes',
      '🔴 Rautt — Vegur lokaður við Blönduós',
      '🔴 Rautt — Vegur lokaður við Blönduós',
    ]);
    const blonduos = '[data-journey-checkpoint="demo-blonduos"]';
    expect(texts(`${blonduos} .journey-timeline-node__future-slot`)).toEqual(['Færð: Lokað', 'Lokanir: Vegur lokaður', 'Veður: -3 °C · 9,0 m/s', 'Viðvaranir: —']);

    localization.setLanguage('en');
    expect(text('[data-journey-assessment-title]')).toBe('🔴 Red — Road closed near Blönduós');
    expect(texts('[data-journey-assessment-reasons] li')).toEqual([
      'Road closed near Blönduós',
      // The origin has no weather record in the demonstration data.
      'Insufficient weather data',
      'No weather data near Reykjavík',
      'Gul viðvörun vegna snjókomu applies later and does not affect the current assessment',
    ]);
    expect(texts(`${blonduos} .journey-timeline-node__future-slot`)).toEqual(['Road: Closed', 'Closures: Road closed', 'Weather: -3 °C · 9.0 m/s', 'Warnings: —']);
    expect(texts('[data-journey-checkpoint="demo-bifrost"] [data-journey-future-slot="warnings"]')).toEqual(['Warnings: Appelsínugul viðvörun vegna hvassviðris (Active)']);
    expect(text('[data-journey-checkpoint="demo-borgarnes"] [data-journey-checkpoint-distance-from-start]')).toBe('74.0 km from start');
    expect(section.dataset).toMatchObject({ journeyWeatherAvailability: 'available', journeyRouteQualityAvailability: 'unavailable' });
    expect(section.dataset.journeyRouteQuality).toBeUndefined();
  });
});

function withVerdicts(overrides: Partial<JourneyResult>): JourneyResult {
  return {
    ...demoJourneyResult(NOW),
    routeQualityAvailability: 'available',
    vegagerdinValidationAvailability: 'available',
    routeQuality: { status: 'ok', reasons: [] },
    vegagerdinValidation: { status: 'pass', attributedCoverageRatio: 1, unsuitableDistanceMeters: 0, unsuitableRatio: 0, ferryUsed: false, ferryDistanceMeters: 0, reasons: [] },
    ...overrides,
  };
}

describe('a unit change', () => {
  it('writes the timeline again in the new units', () => {
    view.render(demoJourneyResult(NOW));
    units.setWindSpeedUnit('kilometers-per-hour');
    units.setDistanceUnit('miles');
    try {
      const blonduos = '[data-journey-checkpoint="demo-blonduos"]';
      expect(text(`${blonduos} [data-journey-future-slot="weather"]`)).toBe('Veður: -3 °C · 32,4 km/h');
      expect(text(`${blonduos} [data-journey-checkpoint-distance-from-start]`)).toBe('152 mi frá upphafi');
    } finally {
      units.setWindSpeedUnit('meters-per-second');
      units.setDistanceUnit('kilometers');
    }
  });
});

describe('verdict chips and the conditions notice', () => {
  it('explain a failing suitability and a suspicious route, and say what is incomplete', () => {
    view.render(withVerdicts({
      weatherAvailability: 'partial',
      routeQuality: { status: 'suspicious', reasons: [{ code: 'dominant-road-interruption', message: '…', roadNumbers: ['1', '60'], detourMeters: 20_400 }] },
      vegagerdinValidation: { status: 'fail', attributedCoverageRatio: 0.9, unsuitableDistanceMeters: 12_300, unsuitableRatio: 0.041, ferryUsed: false, ferryDistanceMeters: 0, reasons: [] },
    }));
    const quality = section.querySelector<HTMLElement>('[data-journey-route-quality-chip]')!;
    const suitability = section.querySelector<HTMLElement>('[data-journey-vegagerdin-validation-chip]')!;
    expect(quality.dataset.journeyVerdictStatus).toBe('suspicious');
    expect(quality.textContent).toBe('🟡 Leiðargæði: Óvenjuleg leiðLeiðin fer af vegi 1 í um 20,4 km (um 60) og aftur inn á hann.');
    expect(suitability.dataset.journeyVerdictStatus).toBe('fail');
    expect(suitability.querySelector('[data-journey-verdict-explanation]')?.textContent)
      .toBe('Um 12,3 km (4,1 %) leiðarinnar eru hálendis- eða einkavegir sem henta ekki fólksbílum.');
    expect(suitability.textContent?.startsWith('🔴 Vegflokkun: Hentar ekki fólksbíl')).toBe(true);
    const notice = section.querySelector<HTMLElement>('[data-journey-conditions-notice]')!;
    expect(notice.hidden).toBe(false);
    expect(notice.textContent).toContain('Ekki tókst að sækja allar upplýsingar');
    expect(notice.textContent).toContain('óvæntan krók');
    expect(notice.textContent).toContain('henti fólksbíl');
    expect(section.dataset).toMatchObject({ journeyRouteQuality: 'suspicious', journeyVegagerdinValidation: 'fail', journeyWeatherAvailability: 'partial' });
  });

  it('show passing verdicts without an explanation and hide an empty notice', () => {
    view.render(withVerdicts({}));
    expect(texts('.journey-verdict-chip')).toEqual(['🟢 Leiðargæði: Í lagi', '🟢 Vegflokkun: Hentar fólksbíl']);
    expect(section.querySelector<HTMLElement>('[data-journey-conditions-notice]')!.hidden).toBe(true);
  });
});

describe('the caravan wind advisory', () => {
  const at = (windSpeedMs: number | null, windGustMs: number | null, freshness: 'current' | 'stale' = 'current'): string[] => {
    const result = demoJourneyResult(NOW);
    view.render({ ...result, weather: result.weather.map((record) => record.checkpointId === 'demo-blonduos' ? { ...record, windSpeedMs, windGustMs, freshness } : record) });
    return [...section.querySelectorAll<HTMLElement>('[data-journey-checkpoint="demo-blonduos"] [data-journey-trailer-wind-advisory]')]
      .map((element) => `${element.dataset.journeyTrailerWindAdvisory}: ${element.textContent}`);
  };

  it.each([
    [10, 24, 'current', ['caution: ▲ Frelka: Vindvarúð fyrir hjólhýsi og fellihýsi']],
    [10, 25, 'current', ['high: ⚠️ Frelka: Mikil vindhviðuhætta fyrir hjólhýsi og fellihýsi']],
    [15, null, 'current', ['caution: ▲ Frelka: Vindvarúð fyrir hjólhýsi og fellihýsi']],
    [14.9, 14.9, 'current', []],
    [-20, Number.NaN, 'current', []],
    [10, 25, 'stale', ['high: ⚠️ Frelka: Mikil vindhviðuhætta fyrir hjólhýsi og fellihýsi (athuga aldur gagna)']],
  ] as const)('wind %s, gust %s (%s)', (wind, gust, freshness, expected) => {
    expect(at(wind, gust, freshness)).toEqual(expected);
  });
});

describe('what is not known is never shown as clear', () => {
  it('marks stretches without road data as unknown and old data with its age', () => {
    const result = demoJourneyResult(NOW);
    const green = assessmentOf('green', [{ code: 'no-known-issues', message: 'Engar hindranir eða viðvaranir þekktar á leiðinni', severity: 'info', category: null, sourceId: null, freshness: null }]);
    view.render({
      ...result,
      roadConditions: [{ ...result.roadConditions[0]!, routeStartMeters: 0, routeEndMeters: 74_000, freshness: 'stale', recordedAt: new Date(NOW - 4 * 3_600_000).toISOString() }],
      criticalEvents: [],
      assessment: green,
      segments: [{ ...result.segments[0]!, routeEndMeters: 388_000, assessment: green }],
    });
    expect(texts('.journey-timeline-segment__assessment')).toEqual([
      '',
      '⚪ Óvíst — Engin gögn um færð á þessum kafla',
      '⚪ Óvíst — Engin gögn um færð á þessum kafla',
      '⚪ Óvíst — Engin gögn um færð á þessum kafla',
    ]);
    expect(text('[data-journey-checkpoint="origin"] [data-journey-future-slot="road-condition"]')).toBe('Færð: Hálkublettir · fyrir 4 klst.');
  });
});
