import { describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { buildHourCard, type CardContext } from '../forecast/forecast-cards';
import type { HourlyForecastPoint, WeatherCondition } from '../model';
import { isNightAt } from './night';

const REYKJAVIK = { latitude: 64.1466, longitude: -21.9426 };
const AKUREYRI = { latitude: 65.6835, longitude: -18.0878 };

function hour(time: string, condition: WeatherCondition | null): HourlyForecastPoint {
  return {
    time: new Date(time), condition, temperatureCelsius: 2, precipitationMillimeters: null, precipitationProbability: null,
    cloudCover: null, windSpeedMetersPerSecond: 3, windDirectionDegrees: 200,
  };
}

function symbolOf(point: HourlyForecastPoint, language: 'is' | 'en', place: CardContext['place'] = REYKJAVIK) {
  const localization = new LocalizationStore();
  localization.setLanguage(language);
  const card = buildHourCard(document, point, {
    language, t: (key) => localization.t(key), temperature: (c) => c, place,
  });
  const svg = card.querySelector('svg.weather-symbol')!;
  return { kind: svg.getAttribute('data-symbol'), label: svg.getAttribute('aria-label'), role: svg.getAttribute('role'),
    title: svg.querySelector('title')?.textContent, moon: svg.querySelector('.wx-moon') !== null, sun: svg.querySelector('.wx-sun') !== null };
}

describe('weather symbols in the hour cards', () => {
  // Iceland's clock is UTC all year, so these instants are the place's own hours.
  it.each([
    ['clear midnight in December', '2026-12-20T00:00:00Z', 'clear', 'clear-night', 'Heiðskírt', 'Clear'],
    ['clear noon in December (sun up about four hours)', '2026-12-20T13:30:00Z', 'clear', 'clear-day', 'Heiðskírt', 'Clear'],
    ['partly cloudy December evening', '2026-12-20T18:00:00Z', 'partly-cloudy', 'partly-cloudy-night', 'Léttskýjað', 'Partly cloudy'],
    ['clear midsummer midnight stays light in the north', '2026-06-21T00:30:00Z', 'clear', 'clear-day', 'Heiðskírt', 'Clear'],
    ['rain at night has no moon to show', '2026-12-20T00:00:00Z', 'rain', 'rain', 'Rigning', 'Rain'],
    ['no weather word', '2026-12-20T12:00:00Z', null, 'unknown', 'Óþekkt veður', 'Unknown conditions'],
  ] as const)('%s', (_name, time, condition, kind, icelandic, english) => {
    const place = time.startsWith('2026-06') ? AKUREYRI : REYKJAVIK;
    const is = symbolOf(hour(time, condition), 'is', place);
    const en = symbolOf(hour(time, condition), 'en', place);
    expect(is).toMatchObject({ kind, label: icelandic, title: icelandic, role: 'img' });
    expect(en).toMatchObject({ kind, label: english, title: english });
    if (kind === 'clear-night') expect(is).toMatchObject({ moon: true, sun: false });
    if (kind === 'clear-day') expect(is).toMatchObject({ moon: false, sun: true });
  });

  it('is day without a known place or time rather than guessing night', () => {
    expect(isNightAt(new Date('2026-12-20T00:00:00Z'), null)).toBe(false);
    expect(isNightAt(new Date('nonsense'), REYKJAVIK)).toBe(false);
    expect(symbolOf(hour('2026-12-20T00:00:00Z', 'clear'), 'en', null).kind).toBe('clear-day');
  });
});
