import { describe, expect, it } from 'vitest';
import { normaliseFeedRecord } from './observation-record';
import { measurementStateOf } from './observation-quality';
import { selectObservation } from './record-selection';
import { nearestStation, parseStoredSelection, resolveSelection } from './station-resolution';
import { DEFAULT_QUALITY_POLICY as POLICY, type RoadWeatherStation } from './types';

const NOW = new Date('2026-11-20T12:00:00Z');
const at = (minutesAgo: number) => new Date(NOW.getTime() - minutesAgo * 60_000).toISOString();
const record = (minutesAgo: number | null, values: Record<string, unknown> = {}) => normaliseFeedRecord({
  id: '31', name: 'Hellisheiði', lastUpdate: minutesAgo === null ? null : at(minutesAgo),
  temperature: 1, roadTemperature: 0.5, humidity: 80, wind: { speed: 6, gust: 9 }, ...values,
});
const select = (...records: ReturnType<typeof record>[]) => selectObservation(records, NOW, POLICY);

describe('choosing the record to show', () => {
  it('shows the newest consistent record and names the newer conflicting time', () => {
    const chosen = select(record(10, { temperature: 2 }), record(10, { temperature: 3 }), record(20));
    expect(chosen?.observedAt?.toISOString()).toBe(at(20));
    expect(chosen?.selectionIssues).toEqual(['newer-conflicting-records']);
    expect(chosen?.conflictingTimes).toEqual([at(10)]);
    expect(measurementStateOf(chosen, NOW, POLICY)).toBe('invalid');
  });

  it('empties a conflicting record when nothing else is usable', () => {
    const chosen = select(record(10, { temperature: 2 }), record(10, { temperature: 3 }));
    expect(chosen).toMatchObject({ airTemperatureC: null, roadTemperatureC: null, windSpeedMs: null, humidityPercent: null });
    expect(chosen?.qualityIssues).toEqual(['conflicting-records']);
    expect(chosen?.selectionIssues).toBeUndefined();
  });

  it('treats two identical records of one time as one', () => {
    expect(select(record(10), record(10))?.selectionIssues).toEqual([]);
  });

  it('passes over a newer record without primary values and says so', () => {
    const chosen = select(record(5, { temperature: null, roadTemperature: null, humidity: null, wind: null }), record(15));
    expect(chosen?.observedAt?.toISOString()).toBe(at(15));
    expect(chosen?.selectionIssues).toEqual(['rejected-newer-unavailable-record']);
    expect(chosen?.unavailableNewerTimes).toEqual([at(5)]);
    expect(measurementStateOf(chosen, NOW, POLICY)).toBe('unavailable');
  });

  it('passes over a newer record with only rejected values as invalid', () => {
    const chosen = select(record(5, { temperature: 'abc', roadTemperature: 99, humidity: null, wind: null }), record(15));
    expect(chosen?.selectionIssues).toEqual(['rejected-invalid-record', 'rejected-newer-invalid-record']);
    expect(chosen?.rejectedNewerTimes).toEqual([at(5)]);
  });

  it('keeps a newer record with one bad value as the one shown, its bad field removed', () => {
    const chosen = select(record(5, { humidity: 'abc' }), record(15));
    expect(chosen?.observedAt?.toISOString()).toBe(at(5));
    expect(chosen?.qualityIssues).toEqual(['humidityPercent']);
  });

  it('prefers a timed record to an untimed one, and an untimed one to an unreadable time', () => {
    expect(select(record(null), record(90))?.observedAt?.toISOString()).toBe(at(90));
    expect(select(record(null), record(-10))?.timeStatus).toBe('missing');
    const invalid = select(normaliseFeedRecord({ id: '31', lastUpdate: '31.2.2024 10:00', temperature: 1 }));
    expect(invalid?.timeStatus).toBe('invalid');
    expect(select()).toBeNull();
  });
});

const station = (id: string, latitude: number, longitude: number, active = true): RoadWeatherStation =>
  ({ id, name: `S${id}`, latitude, longitude, roadNumber: '1', roadSection: 'a0', elevationM: null, imoStationId: null, active });

describe('resolving the station', () => {
  const stations = [station('b', 64, -21.01), station('a', 64, -20.99), station('c', 64, -21, false)];

  it('takes the nearest active station, the smaller id on a tie', () => {
    const nearest = nearestStation(stations, { latitude: 64, longitude: -21 });
    expect(nearest?.station.id).toBe('a');
    expect(nearest?.distanceKm).toBeCloseTo(0.4875, 3);
    expect(nearestStation(stations, { latitude: 91, longitude: 0 })).toBeNull();
    expect(nearestStation(stations, { latitude: Number.NaN, longitude: 0 })).toBeNull();
  });

  it('resolves manual, missing and automatic choices', () => {
    expect(resolveSelection({ mode: 'manual', manualStationId: 'b' }, stations, null)).toMatchObject({ station: { id: 'b' }, source: 'manual', distanceKm: null });
    expect(resolveSelection({ mode: 'manual', manualStationId: 'c' }, stations, null)).toEqual({ station: null, source: 'manual-missing', distanceKm: null });
    expect(resolveSelection({ mode: 'manual', manualStationId: null }, stations, null).source).toBe('manual-missing');
    expect(resolveSelection({ mode: 'automatic', manualStationId: null }, stations, null)).toEqual({ station: null, source: 'automatic', distanceKm: null });
  });

  it.each([
    ['{"mode":"manual","manualStationId":"  "}', { mode: 'manual', manualStationId: null }],
    ['{"mode":"manual","manualStationId":" 31 "}', { mode: 'manual', manualStationId: '31' }],
    ['{"mode":"MANUAL","manualStationId":"31"}', { mode: 'automatic', manualStationId: null }],
    ['{"mode":"automatic","manualStationId":"31"}', { mode: 'automatic', manualStationId: null }],
    ['not json', { mode: 'automatic', manualStationId: null }],
    ['[1]', { mode: 'automatic', manualStationId: null }],
    [null, { mode: 'automatic', manualStationId: null }],
  ])('stored %s normalises', (text, expected) => {
    expect(parseStoredSelection(text)).toEqual(expected);
  });
});
