import { describe, expect, it, vi } from 'vitest';
import { LOCATION_CATALOGUE } from '../../core/locations';
import { units } from '../../core/units';
import { computeImoSummary } from './imo-summary-compute';
import { ImoNationalSummaryProvider, type ObservationSource } from './imo-national-summary-provider';
import { msUntilNextIcelandDay } from './national-summary-controller';
import { NationalSummaryEngine } from './national-summary-engine';
import { readObservationNumber, observationValue, windChillCelsius } from './observation-values';
import { OpenMeteoNationalSummaryProvider } from './open-meteo-national-summary-provider';
import { formatMetric } from './summary-format';

const NOW = new Date('2026-11-20T14:05:00Z');
const obs = (station: number, time: string, values: Record<string, unknown>) => ({ station, name: `Stöð ${station}`, time, ...values });
const HOURLY = [
  obs(1, '2026-11-20T12:00:00', { t: '2,0', tx: 2.5, tn: '1,5', f: 10, fx: 12, fg: 18, rh: 80 }),
  obs(1, '2026-11-20T13:00:00', { t: '5,5', f: 3, rh: '101' }),
  obs(2, '2026-11-20T12:00:00', { t: 0, f: 10, fg: '22,4', rh: 95, p: '1002,5' }),
  obs(2, '2026-11-20T13:30:00', { t: -3.5, tn: '95', f: '' }), // 90 minutes: not compared; tn out of range
  obs(3, '2026-11-20T13:00:00', { t: null, f: null }),
];
const TEN = [
  obs(1, '2026-11-20T13:50:00', { r_raw: '10,0' }),
  obs(1, '2026-11-20T14:00:00', { r_raw: 10.4 }),
  obs(2, '2026-11-20T13:40:00', { r_raw: 5 }),
  obs(2, '2026-11-20T14:00:00', { r_raw: 7 }), // 20 minutes apart: skipped
  obs(3, '2026-11-20T13:50:00', { r_raw: 9 }),
  obs(3, '2026-11-20T14:00:00', { r_raw: 1 }), // counter reset: skipped
];

describe('reading IMO observation values', () => {
  it.each([
    ['-3,5', -3.5], [' 4 ', 4], [12, 12], ['', null], ['1,2,3', null], ['abc', null], [null, null], [Number.NaN, null],
  ])('%j reads as %j', (value, expected) => expect(readObservationNumber(value)).toBe(expected));

  it('drops implausible values one by one, and reads only the named members', () => {
    expect(observationValue({ t: '95' }, 't')).toBeNull();
    expect(observationValue({ rh: '101' }, 'rh')).toBeNull();
    expect(observationValue({ station: 12, time: '2026', t: 3 }, 't')).toBe(3);
  });

  it('computes wind chill only where it applies', () => {
    expect(windChillCelsius(0, 10)).toBeCloseTo(-7.05, 2);
    expect(windChillCelsius(12, 10)).toBeNull();
    expect(windChillCelsius(0, 1)).toBeNull();
  });
});

describe('the IMO summary', () => {
  it('finds the extremes, the wind chill, the one-hour change and the current precipitation', () => {
    const summary = computeImoSummary(HOURLY, TEN);
    expect(summary.warmest).toMatchObject({ locationId: '1', value: 5.5 });
    expect(summary.coldest).toMatchObject({ locationId: '2', value: -3.5 });
    expect(summary.windiest).toMatchObject({ locationId: '1', value: 12, gustMetersPerSecond: 18 });
    expect(summary.wettest).toMatchObject({ locationId: '1', value: 0.4 });
    expect(summary.dailyExtremes).toMatchObject({
      strongestGust: { locationId: '2', value: 22.4 },
      highestHumidity: { locationId: '2', value: 95 },
      largestTemperatureChange: { locationId: '1', locationName: 'Stöð 1', value: 3.5 },
    });
    expect(summary.dailyExtremes!.lowestWindChill!.value).toBeCloseTo(-7.05, 2);
    const detail = summary.stationDetails!.find((entry) => entry.locationId === '3')!;
    // A station without a temperature has none: never 0 °C.
    expect(detail.temperatureCelsius).toBeUndefined();
    expect(formatMetric(detail.temperatureCelsius, 'temperature', 1, units, 'is')).toBe('—');
    expect(formatMetric(3.5, 'temperature-change', 1, units, 'is')).toBe('+3,5 °C');
    expect(formatMetric(summary.dailyExtremes!.lowestWindChill!.value, 'temperature', 1, units, 'is')).toBe('-7,1 °C');
  });

  function source(regions: Record<string, () => { status: number; body: string }>, hourly: unknown[] = HOURLY): ObservationSource {
    const answer = (value: { status: number; body: string }) => Promise.resolve({ ...value, contentType: 'application/json' });
    return {
      getHourlyObservations: (query) => {
        expect(query.toString()).toBe('region_id=12&parameters=all&format=json&order=asc&day_from=2026-11-20&day_to=2026-11-20');
        return answer({ status: 200, body: JSON.stringify(hourly) });
      },
      getTenMinuteObservations: (query) => answer((regions[query.get('region_id')!] ?? (() => ({ status: 200, body: '[]' })))()),
    };
  }

  it('leaves out only a failing region, says which, and counts a station met in two regions once', async () => {
    const provider = new ImoNationalSummaryProvider(source({
      '1': () => ({ status: 200, body: JSON.stringify(TEN.slice(0, 2)) }),
      '2': () => ({ status: 200, body: JSON.stringify(TEN.slice(0, 2)) }),
      '7': () => ({ status: 503, body: '' }),
    }), () => NOW);
    const summary = await provider.getSummary();
    expect(summary.missingRegions).toEqual(['7']);
    expect(summary.wettest).toMatchObject({ locationId: '1', value: 0.4 });
  });

  it('fails shortly after midnight with nothing observed yet, and the engine falls back', async () => {
    const early = new ImoNationalSummaryProvider(source({}, [obs(1, '2026-11-19T23:50:00', { t: 1 })]), () => new Date('2026-11-20T00:03:00Z'));
    await expect(early.getSummary()).rejects.toThrow('IMO returned no hourly observations for today yet.');
    const fallback = { getSummary: vi.fn(async () => computeImoSummary(HOURLY, TEN)) };
    const result = await new NationalSummaryEngine(early, fallback).getSummary();
    expect(result).toMatchObject({ usedFallback: true, primaryError: 'IMO returned no hourly observations for today yet.' });
  });

  it('loads again just after Iceland’s next midnight', () => {
    expect(msUntilNextIcelandDay(new Date('2026-11-20T23:30:00Z'))).toBe(31 * 60_000);
    expect(msUntilNextIcelandDay(new Date('2026-11-20T00:00:30Z'))).toBe(24 * 3_600_000 + 30_000);
  });
});

describe('the Open-Meteo summary', () => {
  it('asks for every catalogue place at once and leaves a place without temperature out', async () => {
    // 110 places and 61 stations.
    expect(LOCATION_CATALOGUE).toHaveLength(171);
    const fetch = vi.fn(async (url: string) => {
      const query = new URL(url).searchParams;
      expect(query.get('latitude')!.split(',')).toHaveLength(LOCATION_CATALOGUE.length);
      expect(query.get('current')).toBe('temperature_2m,wind_speed_10m,precipitation');
      const body = LOCATION_CATALOGUE.map((_, index) => ({
        current: { time: '2026-11-20T14:00', temperature_2m: index === 0 ? null : index % 50 + 1, wind_speed_10m: index === 3 ? 30 : 2, precipitation: index === 5 ? 1.2 : 0 },
      }));
      return new Response(JSON.stringify(body), { status: 200 });
    });
    const summary = await new OpenMeteoNationalSummaryProvider({ fetch, baseUrl: 'https://om.test' }).getSummary();
    // Read as 0 °C, the first place would be the coldest.
    expect(summary.coldest).toMatchObject({ value: 1, locationId: LOCATION_CATALOGUE[50]!.locationId });
    expect(summary.warmest!.value).toBe(50);
    expect(summary.windiest).toMatchObject({ value: 30, locationId: LOCATION_CATALOGUE[3]!.locationId });
    expect(summary.wettest).toMatchObject({ value: 1.2 });
    expect(summary.generatedAt.toISOString()).toBe('2026-11-20T14:00:00.000Z');
  });

  it('fails on a short answer', async () => {
    const fetch = vi.fn(async () => new Response('[{"current":{"precipitation":0}}]', { status: 200 }));
    await expect(new OpenMeteoNationalSummaryProvider({ fetch, baseUrl: 'https://om.test' }).getSummary())
      .rejects.toThrow('Open-Meteo national summary returned 1 locations; expected 171.');
  });
});
