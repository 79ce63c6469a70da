import { describe, expect, it } from 'vitest';
import { buildProviderStatus } from './provider-status';

describe('provider status', () => {
  it.each([
    ['air-quality', 'ust-air-quality', false, 'primary', 'Umhverfis- og orkustofnun', 'Næsta íslenska loftgæðastöð'],
    ['air-quality', 'open-meteo-air-quality', false, 'fallback', 'Open-Meteo · varaleið', 'Íslenska loftgæðaveitan svaraði ekki'],
    ['weather-alerts', 'imo-cap-weather-alerts', true, 'fallback', 'Varagögn', 'Lifandi gagnaveita svaraði ekki'],
    ['weather-alerts', 'deterministic-x', false, 'fallback', 'Varagögn', 'Lifandi gagnaveita svaraði ekki'],
    ['weather-alerts', 'imo-cap-weather-alerts', false, 'primary', 'Veðurstofa Íslands', 'CAP veðurviðvaranir'],
    ['aurora', 'noaa', false, 'mixed', 'NOAA + Open-Meteo', 'KP-spá · skýjahula · myrkur'],
    ['other', 'some-provider', false, 'fallback', 'Varagögn', 'some-provider'],
  ])('%s from %s (fallback %s) is %s', (source, providerId, usedFallback, quality, primaryLabel, detail) => {
    const updatedAt = new Date(0);
    expect(buildProviderStatus({ source, providerId, usedFallback, updatedAt })).toEqual({ quality, primaryLabel, detail, updatedAt, healthy: true });
  });
});
