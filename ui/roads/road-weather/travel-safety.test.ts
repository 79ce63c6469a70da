import { describe, expect, it } from 'vitest';
import { normaliseFeedRecord } from './observation-record';
import { selectObservation } from './record-selection';
import { assessMeasurements, assessTravelSafety } from './travel-safety';
import { DEFAULT_QUALITY_POLICY as POLICY } from './types';

const NOW = new Date('2026-11-20T12:00:00Z');
const observation = (values: Record<string, unknown> = {}, minutesAgo = 10) => normaliseFeedRecord({
  id: '31', name: 'Hellisheiði', lastUpdate: new Date(NOW.getTime() - minutesAgo * 60_000).toISOString(),
  temperature: 6, roadTemperature: 5, humidity: 70, wind: { speed: 10, gust: 12 }, ...values,
});
const measured = (values: Record<string, unknown> = {}, minutesAgo?: number) => assessMeasurements(observation(values, minutesAgo), NOW, POLICY);

describe('travel safety from the measurements', () => {
  it.each([
    [{}, 'good', []],
    [{ wind: { speed: 10, gust: 15 } }, 'caution', ['strong-gusts']],
    [{ wind: { speed: 10, gust: 25 } }, 'difficult', ['very-strong-gusts']],
    [{ wind: { speed: 12, gust: 14.9 } }, 'caution', ['strong-wind']],
    [{ wind: { speed: 20, gust: 26 } }, 'difficult', ['very-strong-gusts', 'very-strong-wind']],
    [{ roadTemperature: 0 }, 'difficult', ['road-freezing']],
    [{ roadTemperature: 2 }, 'caution', ['road-near-freezing']],
    [{ temperature: 2, humidity: 85 }, 'caution', ['cold-humid']],
    [{ humidity: null }, 'unknown', ['insufficient-data']],
    [{ humidity: null, wind: { speed: 10, gust: 16 } }, 'caution', ['strong-gusts', 'insufficient-data']],
    [{ humidity: 'abc' }, 'unknown', ['insufficient-data']],
    [{ temperature: null, roadTemperature: null, humidity: null, wind: null }, 'unknown', ['insufficient-data']],
  ])('%o is %s %o', (values, level, reasons) => {
    expect(measured(values)).toEqual({ level, reasons });
  });

  it('says nothing from a stale, future or missing record', () => {
    expect(measured({}, 61)).toEqual({ level: 'unknown', reasons: ['insufficient-data'] });
    expect(measured({}, -6)).toEqual({ level: 'unknown', reasons: ['insufficient-data'] });
    expect(assessMeasurements(null, NOW, POLICY)).toEqual({ level: 'unknown', reasons: ['insufficient-data'] });
  });

  it('names conflicting and passed-over newer records', () => {
    const conflict = selectObservation([observation({ temperature: 1 }, 5), observation({ temperature: 2 }, 5)], NOW, POLICY);
    expect(assessMeasurements(conflict, NOW, POLICY)).toEqual({ level: 'unknown', reasons: ['insufficient-data', 'conflicting-data'] });
    const older = selectObservation([observation({ temperature: 1 }, 5), observation({ temperature: 2 }, 5), observation({}, 20)], NOW, POLICY);
    expect(assessMeasurements(older, NOW, POLICY)).toEqual({ level: 'unknown', reasons: ['insufficient-data', 'conflicting-data'] });
    const emptyNewer = selectObservation([observation({ temperature: null, roadTemperature: null, humidity: null, wind: null }, 5), observation({}, 20)], NOW, POLICY);
    expect(assessMeasurements(emptyNewer, NOW, POLICY)).toEqual({ level: 'unknown', reasons: ['insufficient-data', 'newer-unavailable-data'] });
  });
});

describe('travel safety with the road status', () => {
  const judged = (values: Record<string, unknown>, road: Parameters<typeof assessTravelSafety>[1], minutesAgo?: number) =>
    assessTravelSafety(observation(values, minutesAgo), road, NOW, POLICY);

  it.each([
    [{}, 'open', 'good', []],
    [{}, 'difficult', 'caution', ['road-difficult']],
    [{}, 'restricted', 'caution', ['road-restricted']],
    [{}, 'closed', 'difficult', ['road-closed']],
    [{}, 'impassable', 'difficult', ['road-impassable']],
    [{}, 'unknown', 'unknown', ['road-status-unknown']],
    [{}, null, 'unknown', ['road-status-unknown']],
    [{ roadTemperature: 0 }, 'difficult', 'difficult', ['road-difficult', 'road-freezing']],
    [{ wind: { speed: 10, gust: 15 } }, null, 'caution', ['road-status-unknown', 'strong-gusts']],
  ] as const)('%o on a %s road is %s', (values, road, level, reasons) => {
    expect(judged(values, road)).toEqual({ level, reasons });
  });

  it('keeps a closed road "difficult" even when the measurements are too old to judge', () => {
    expect(judged({}, 'closed', 90)).toEqual({ level: 'difficult', reasons: ['road-closed', 'insufficient-data'] });
    expect(judged({}, 'open', 90)).toEqual({ level: 'unknown', reasons: ['insufficient-data'] });
  });
});
