import { describe, expect, it } from 'vitest';
import { coreMessages } from '../../core/i18n';
import type { WeatherSnapshot } from '../model';
import { appShellMessages } from './current.i18n';
import { composeReading } from './hero-reading';

const dictionaries = {
  is: { ...coreMessages.is, ...appShellMessages.is } as Record<string, string>,
  en: { ...coreMessages.en, ...appShellMessages.en } as Record<string, string>,
};
const NOW = Date.parse('2026-12-20T14:10:00Z');

function snapshot(overrides: Partial<WeatherSnapshot> = {}): WeatherSnapshot {
  return {
    providerId: 'imo-auto', observedAt: new Date('2026-12-20T14:00:00Z'),
    location: { id: 'neskaupstadur', name: 'Neskaupstaður', latitude: 65.15, longitude: -13.68 },
    condition: 'snow', temperatureCelsius: -1, dewPointCelsius: null, humidity: null, cloudCover: null,
    precipitationIntensity: null, windSpeedMetersPerSecond: 8, windDirectionDegrees: 225, visibilityMeters: null,
    ...overrides,
  };
}

const read = (language: 'is' | 'en', input: Partial<Parameters<typeof composeReading>[0]>) =>
  composeReading({
    snapshot: snapshot(), providerId: 'imo-auto', farStationKm: null, language, now: NOW,
    t: (key) => dictionaries[language][key] ?? key, ...input,
  });

describe('composeReading', () => {
  it('names the source, the time on Iceland\'s clock and a distant answering station', () => {
    const far = snapshot({ sourceStation: { id: '3976', name: 'Grímsey', distanceKm: 251.3 } });
    expect(read('is', { snapshot: far })).toEqual({
      source: 'Spá Veðurstofu Íslands fyrir kl. 14:00', station: 'Spá fyrir stöð Grímsey · 251 km',
    });
    expect(read('en', { snapshot: far })).toEqual({ source: 'IMO forecast for 14:00', station: 'Forecast for station Grímsey · 251 km' });
    const near = snapshot({ sourceStation: { id: '1477', name: 'Reykjavíkurflugvöllur', distanceKm: 1.9 } });
    expect(read('is', { snapshot: near }).station).toBe('Spá fyrir stöð Reykjavíkurflugvöllur · 1,9 km');
    // A station chosen as the place itself needs no line.
    expect(read('is', { snapshot: snapshot({ sourceStation: { id: '1477', name: 'Reykjavíkurflugvöllur', distanceKm: 0 } }) }).station).toBe('');
  });

  it('says how old an old reading is, and that the nearest station is far when the model answered', () => {
    const old = snapshot({ providerId: 'open-meteo', observedAt: new Date('2026-12-20T11:45:00Z') });
    expect(read('is', { snapshot: old, providerId: 'open-meteo', farStationKm: 36.4 })).toEqual({
      source: 'Líkanreikningur Open-Meteo kl. 11:45 · fyrir 2 klst.', station: 'Næsta veðurstöð er 36 km í burtu',
    });
  });

  it('says nothing of the built-in record: its notice says it is not live', () => {
    expect(read('is', { providerId: 'mock' })).toEqual({ source: '', station: '' });
  });
});
