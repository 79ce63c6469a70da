import { describe, expect, it } from 'vitest';
import { darknessAt, isDarkAt } from './aurora-darkness';
import { AuroraScoreCalculator } from './aurora-score';
import { bestWindow, buildTimeline, timelineStart, type ForecastHour } from './aurora-timeline';
import type { AuroraTimelinePoint } from './aurora-types';
import { kpForecastPoints, latestKpIndex, nearestKp, parseNoaaTime } from './noaa-kp';

const calculator = new AuroraScoreCalculator();
const REYKJAVIK = { latitude: 64.1466, longitude: -21.9426 };

describe('AuroraScoreCalculator', () => {
  it.each([
    [6, 0, 1, 100, 'excellent'],
    [9, -20, 3, 100, 'excellent'],
    [0, 100, 0, 0, 'weak'],
    [3, 50, 0.5, 50, 'fair'],
    [6, 35, 0.6, 80, 'excellent'], // 45 + 19.5 + 15 = 79.5
    [6, 52, 0, 59, 'fair'], // 45 + 14.4 = 59.4
    [4, 0, 0.2, 65, 'good'], // 30 + 30 + 5
    [2, 70, 0.5, 37, 'weak'], // 15 + 9 + 12.5 = 36.5
  ])('K %d, cloud %d %%, darkness %d: %i (%s)', (kpIndex, cloudCover, darkness, score, outlook) => {
    expect(calculator.calculate({ kpIndex, cloudCover, darkness })).toEqual({ score, outlook });
  });
});

describe('NOAA K index', () => {
  const header = ['time_tag', 'Kp', 'a_running', 'station_count'];
  it.each([
    ['records, newest last', [{ time_tag: 'a', Kp: 2.33 }, { time_tag: 'b', Kp: 3.67 }], 3.67],
    ['records with lower-case kp and a null newest', [{ kp: 1.67 }, { Kp: null, kp: 2 }, { Kp: null }], 2],
    ['a table whose newest rows have an empty K cell', [header, ['2022-09-15 00:00:00.000', '3.67', '22', '8'], ['2022-09-15 03:00:00.000', '', '', '8'], ['x', ' ']], 3.67],
    ['a table with a stray non-row', [['time_tag', 'kp'], ['t', '4.33'], 'oops'], 4.33],
  ])('%s', (_, data, expected) => {
    expect(latestKpIndex(data)).toBe(expected);
  });

  it.each([
    ['a single header row', [header], 'NOAA KP response is empty.'],
    ['an empty list', [], 'NOAA KP response is empty.'],
    ['an object', { Kp: 3 }, 'NOAA KP response is empty.'],
    ['a header that is no list', ['time_tag', ['t', '3']], 'NOAA KP header is invalid.'],
    ['a table without a K column', [['time_tag', 'a_running'], ['t', '3']], 'NOAA KP column is missing.'],
    ['no number anywhere', [{ Kp: 'n/a' }, { kp: '' }], 'NOAA KP response contains no numeric value.'],
  ])('refuses %s', (_, data, message) => {
    expect(() => latestKpIndex(data)).toThrow(message);
  });

  it('reads both forecast shapes, spaced tags with milliseconds as UTC', () => {
    const records = kpForecastPoints([
      { time_tag: '2026-10-08T00:00:00', kp: 1, observed: 'observed', noaa_scale: null },
      { time_tag: '2026-10-08T03:00:00', kp: null },
      { kp: 2 },
    ]);
    expect(records).toEqual([{ time: new Date('2026-10-08T00:00:00Z'), kpIndex: 1 }]);
    const table = kpForecastPoints([
      ['time_tag', 'kp', 'observed', 'noaa_scale'],
      ['2022-09-15 00:00:00', '3.67', 'observed', null],
      ['2022-09-15 03:00:00.000', '5.00', 'predicted', 'G1'],
    ]);
    expect(table).toEqual([
      { time: new Date('2022-09-15T00:00:00Z'), kpIndex: 3.67 },
      { time: new Date('2022-09-15T03:00:00Z'), kpIndex: 5 },
    ]);
    expect(() => kpForecastPoints({})).toThrow('NOAA KP forecast response is invalid.');
    expect(() => kpForecastPoints([{ time_tag: 'soon', kp: 3 }])).toThrow('NOAA KP forecast contains no usable values.');
  });

  it('parses time tags field by field and refuses impossible ones', () => {
    expect(parseNoaaTime('2022-09-15 00:00:00.000')?.toISOString()).toBe('2022-09-15T00:00:00.000Z');
    expect(parseNoaaTime('2026-10-08T21:00')?.toISOString()).toBe('2026-10-08T21:00:00.000Z');
    for (const bad of ['2026-02-30 00:00:00', '2026-10-08 24:00:00', '2026-10-08', 'soon', 7]) expect(parseNoaaTime(bad)).toBeNull();
  });

  it('takes the nearest forecast point, the earlier of two equally near', () => {
    const points = kpForecastPoints([{ time_tag: '2026-10-08T21:00:00', kp: 2 }, { time_tag: '2026-10-09T00:00:00', kp: 4 }]);
    expect(nearestKp(points, new Date('2026-10-08T22:30:00Z')).kpIndex).toBe(2);
    expect(nearestKp(points, new Date('2026-10-08T22:31:00Z')).kpIndex).toBe(4);
  });
});

describe('darkness at the location', () => {
  it.each([
    ['a June midnight in Reykjavík stays light', '2026-06-21T01:30:00Z', false],
    ['a December evening is dark', '2026-12-21T19:00:00Z', true],
    ['an October noon is day', '2026-10-15T13:30:00Z', false],
    ['an October 22:00 is dark', '2026-10-15T22:00:00Z', true],
  ])('%s', (_, time, dark) => {
    expect(isDarkAt(new Date(time), REYKJAVIK)).toBe(dark);
  });

  it('rises from 0 with the sun up to 1 twelve degrees below the horizon', () => {
    expect(darknessAt(new Date('2026-10-15T13:30:00Z'), REYKJAVIK)).toBe(0);
    expect(darknessAt(new Date('2026-12-21T23:00:00Z'), REYKJAVIK)).toBe(1);
    const june = darknessAt(new Date('2026-06-21T01:30:00Z'), REYKJAVIK);
    expect(june).toBeGreaterThan(0.1);
    expect(june).toBeLessThan(0.35);
  });
});

describe('the night timeline', () => {
  const hoursFrom = (start: string, count: number, cloudCover: number | null = 20): ForecastHour[] =>
    Array.from({ length: count }, (_, i) => ({ time: new Date(Date.parse(start) + i * 3_600_000), cloudCover }));
  const forecast = kpForecastPoints([{ time_tag: '2026-10-15T21:00:00', kp: 5 }]);

  it('starts at 21:00 by day and at the current hour once the night has begun, on Iceland’s clock', () => {
    expect(timelineStart(new Date('2026-10-15T14:00:00Z')).toISOString()).toBe('2026-10-15T21:00:00.000Z');
    expect(timelineStart(new Date('2026-10-16T02:30:00Z')).toISOString()).toBe('2026-10-16T02:00:00.000Z');
    expect(timelineStart(new Date('2026-10-15T21:45:00Z')).toISOString()).toBe('2026-10-15T21:00:00.000Z');
  });

  it('holds eight hours from the start, each scored with the nearest K and the sun’s darkness', () => {
    const timeline = buildTimeline({
      hours: hoursFrom('2026-10-15T00:00:00Z', 48),
      current: new Date('2026-10-15T14:10:00Z'),
      currentCloudCover: 80,
      forecast,
      location: REYKJAVIK,
      calculator,
    });
    expect(timeline.map((p) => p.time.toISOString().slice(11, 16))).toEqual(['21:00', '22:00', '23:00', '00:00', '01:00', '02:00', '03:00', '04:00']);
    expect(timeline.every((p) => p.kpIndex === 5 && p.cloudCover === 20)).toBe(true);
    expect(timeline[2]).toMatchObject({ darkness: 1, score: 87 }); // 37.5 + 24 + 25
  });

  it('falls back to the current cover for a missing hour and keeps only the last hour when none is left', () => {
    const timeline = buildTimeline({
      hours: hoursFrom('2026-10-15T00:00:00Z', 6, null),
      current: new Date('2026-10-15T14:10:00Z'),
      currentCloudCover: 130,
      forecast,
      location: REYKJAVIK,
      calculator,
    });
    expect(timeline).toHaveLength(1);
    expect(timeline[0]).toMatchObject({ time: new Date('2026-10-15T05:00:00Z'), cloudCover: 100 });
    expect(buildTimeline({ hours: [], current: new Date(), currentCloudCover: 0, forecast, location: REYKJAVIK, calculator })).toEqual([]);
  });

  it('puts the best window around the first best score, in Iceland’s time', () => {
    const points = (scores: number[]): AuroraTimelinePoint[] =>
      scores.map((score, i) => ({ time: new Date(Date.parse('2026-10-15T21:00:00Z') + i * 3_600_000), kpIndex: 3, cloudCover: 0, darkness: 1, score }));
    expect(bestWindow(points([90, 10, 10, 10, 10, 10, 10, 10]))).toBe('21:00–00:00');
    expect(bestWindow(points([10, 10, 10, 10, 10, 10, 10, 90]))).toBe('02:00–04:00');
    expect(bestWindow(points([10, 50, 80, 80, 10, 10, 10, 10]))).toBe('22:00–01:00');
    expect(bestWindow([])).toBeNull();
  });
});
