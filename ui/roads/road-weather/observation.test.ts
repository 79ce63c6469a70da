import { describe, expect, it } from 'vitest';
import { readMeasurement } from './feed-values';
import { normaliseFeedRecord, sanitiseObservation } from './observation-record';
import { fieldStatesOf, measurementStateOf, timeStatusOf } from './observation-quality';
import { parseTimeText, readObservationTime } from './observation-time';
import { DEFAULT_QUALITY_POLICY as POLICY } from './types';

const NOW = new Date('2026-11-20T12:00:00Z');
const feed = (extra: Record<string, unknown> = {}) => normaliseFeedRecord({
  id: 31, name: 'Hellisheiði', lastUpdate: '2026-11-20T11:50:00Z', temperature: -1.5, roadTemperature: -3.2,
  humidity: 91, dewPoint: -2.6, wind: { speed: 8.4, gust: 13.1 }, windDirection: { degrees: 135, description: 'SA' }, ...extra,
});

describe('reading measurement times', () => {
  it.each([
    ['1.2.2024 7:05', '2024-02-01T07:05:00.000Z'],
    ['01.02.2024 07:05:09', '2024-02-01T07:05:09.000Z'],
    ['2024-01-01T10:00+01:00', '2024-01-01T09:00:00.000Z'],
    ['2024-01-01 10:00:30.5', '2024-01-01T10:00:30.500Z'],
    ['2024-01-01t10:00z', '2024-01-01T10:00:00.000Z'],
    ['2024-01-01T10:00-00:30', '2024-01-01T10:30:00.000Z'],
    ['  29.2.2024 23:59  ', '2024-02-29T23:59:00.000Z'],
  ])('%s is %s', (text, iso) => {
    expect(parseTimeText(text)?.toISOString()).toBe(iso);
  });

  it.each(['31.2.2024 10:00', '2024-01-01T24:00', '29.2.2023 10:00', '2024-13-01T10:00', '2024-01-01T10:60',
    '2024-01-01T10:00+24:00', '2024-01-01T10:00:00.1234Z', '2024-01-01', 'Mon Jan 01 2024', '1.2.24 7:05'])('%s gives no instant', (text) => {
    expect(parseTimeText(text)).toBeNull();
  });

  it('tells a missing time from an unreadable one', () => {
    expect(readObservationTime(undefined).timeStatus).toBe('missing');
    expect(readObservationTime(' Vantar ').timeStatus).toBe('missing');
    expect(readObservationTime('').timeStatus).toBe('missing');
    expect(readObservationTime('31.2.2024 10:00')).toEqual({ observedAt: null, rawObservedAt: '31.2.2024 10:00', timeStatus: 'invalid' });
    expect(readObservationTime(Number.NaN).timeStatus).toBe('invalid');
    expect(readObservationTime(1_700_000_000_000).observedAt?.getTime()).toBe(1_700_000_000_000);
  });

  it.each([
    [-4, 'current'], [0, 'current'], [4, 'current'], [6, 'invalid'], [-60, 'current'], [-61, 'stale'],
  ])('a record %i minutes from now is %s', (minutes, status) => {
    const record = feed({ lastUpdate: new Date(NOW.getTime() + Number(minutes) * 60_000).toISOString() });
    expect(timeStatusOf(record, NOW, POLICY)).toBe(status);
  });

  it('refuses a policy that is negative or not finite, and an unreadable now', () => {
    expect(() => timeStatusOf(feed(), NOW, { staleAfterMs: -1, futureToleranceMs: 0 })).toThrow('Invalid Vegagerdin quality policy.');
    expect(() => timeStatusOf(feed(), NOW, { staleAfterMs: 1, futureToleranceMs: Number.NaN })).toThrow('Invalid Vegagerdin quality policy.');
    expect(timeStatusOf(feed(), new Date(Number.NaN), POLICY)).toBe('invalid');
    expect(timeStatusOf(feed({ lastUpdate: null }), NOW, POLICY)).toBe('untimed');
  });
});

describe('reading feed values', () => {
  it('reads "vantar" as no value, "4,5" as 4.5 and "abc" as a rejected value', () => {
    expect(readMeasurement('vantar')).toBeNull();
    expect(readMeasurement('4,5')).toBe(4.5);
    expect(readMeasurement('abc')).toBeNaN();
    expect(readMeasurement('0x10')).toBeNaN();

    const missing = feed({ humidity: 'VANTAR' });
    expect(missing.humidityPercent).toBeNull();
    expect(fieldStatesOf(missing).humidityPercent).toBe('unavailable');
    expect(measurementStateOf(missing, NOW, POLICY)).toBe('current');

    const comma = feed({ roadTemperature: '4,5' });
    expect(comma.roadTemperatureC).toBe(4.5);

    const bad = feed({ roadTemperature: 'abc' });
    expect(bad.roadTemperatureC).toBeNull();
    expect(bad.qualityIssues).toEqual(['roadTemperatureC']);
    expect(fieldStatesOf(bad).roadTemperatureC).toBe('invalid');
    expect(measurementStateOf(bad, NOW, POLICY)).toBe('invalid');
  });

  it('checks each value against its plausible range, bounds included', () => {
    expect(feed({ roadTemperature: 80 }).roadTemperatureC).toBe(80);
    expect(feed({ roadTemperature: 80.5 }).qualityIssues).toEqual(['roadTemperatureC']);
    expect(feed({ temperature: 61, humidity: -1 }).qualityIssues).toEqual(['airTemperatureC', 'humidityPercent']);
    expect(feed({ windDirection: { degrees: 360 } }).windDirectionDeg).toBe(360);
  });

  it('reads the older upper-case names and the plain wind fields, and an object in a plain position as nothing', () => {
    const old = normaliseFeedRecord({ NR: '4', NAFN: 'Holtavörðuheiði', DAGS: '20.11.2026 11:40', HITI: '-2,1', VEGHITI: -4, VINDHRADI: 9, VINDHVIDA: '14', RAKI: 88, VINDATT: 40, VINDATT_ASC: 'NA', UMF_10MIN: 3, TEXTI: ' Hálka ' });
    expect(old).toMatchObject({ stationId: '4', stationName: 'Holtavörðuheiði', airTemperatureC: -2.1, roadTemperatureC: -4, windSpeedMs: 9, windGustMs: 14,
      humidityPercent: 88, windDirectionDeg: 40, windDirectionText: 'NA', traffic10Min: 3, trafficTotal: null, statusText: 'Hálka', timeStatus: 'valid' });
    expect(old.observedAt?.toISOString()).toBe('2026-11-20T11:40:00.000Z');
    // An object where wind or its direction may be one is no value; anywhere else it is a bad value.
    const objects = normaliseFeedRecord({ temperature: { value: 3 }, wind: { direction: 1 }, windDirection: [1], traffic: '12' });
    expect(objects).toMatchObject({ airTemperatureC: null, windSpeedMs: null, windGustMs: null, traffic10Min: null,
      qualityIssues: ['airTemperatureC', 'windDirectionDeg'], stationId: 'unknown', stationName: 'Óþekkt Vegagerðarstöð', timeStatus: 'missing' });
  });

  it('fingerprints the raw values before rejecting, and sanitising again changes nothing', () => {
    const a = feed({ humidity: 'abc' });
    const b = feed({ humidity: 'xyz' });
    const c = feed({ humidity: 140 });
    expect(a.measurementFingerprint).toBe(b.measurementFingerprint);
    expect(a.measurementFingerprint).not.toBe(c.measurementFingerprint);
    expect(JSON.parse(c.measurementFingerprint!)).toEqual([-1.5, -3.2, 8.4, 13.1, 140, 135, -2.6]);
    expect(sanitiseObservation(sanitiseObservation(c))).toEqual(c);
    // A field once named stays empty even if a value is put back.
    expect(sanitiseObservation({ ...c, humidityPercent: 50 }).humidityPercent).toBeNull();
  });

  it('says "unavailable" for a record without primary measurements and for none at all', () => {
    const empty = feed({ temperature: null, roadTemperature: null, humidity: null, wind: null });
    expect(measurementStateOf(empty, NOW, POLICY)).toBe('unavailable');
    expect(measurementStateOf(null, NOW, POLICY)).toBe('unavailable');
    expect(Object.values(fieldStatesOf(null))).toEqual(Array(7).fill('unavailable'));
  });
});
