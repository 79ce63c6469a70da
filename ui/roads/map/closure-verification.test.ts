import { describe, expect, it } from 'vitest';
import type { JourneyResult } from '../journey/model';
import { demoJourneyResult } from '../view/__fixtures__/journey-results';
import type { Position } from './closure-geometry';
import { verifyClosures, type ClosureSources } from './closure-verification';

const NOW = Date.parse('2026-12-20T12:00:00Z');
const COS = Math.cos((65 * Math.PI) / 180);
const grid = ([lon, lat]: Position): Position => [lon * 111_320 * COS, lat * 111_132];
const metresEast = (m: number): number => m / (111_320 * COS);
const metresNorth = (m: number): number => m / 111_132;

/** A road of `count` vertices every 100 m from a start, eastwards or northwards. */
function road(count: number, start: Position = [-15, 65], north = false): Position[] {
  return Array.from({ length: count }, (_, i) => (north ? [start[0], start[1] + metresNorth(100 * i)] : [start[0] + metresEast(100 * i), start[1]]) as Position);
}

interface Scenario {
  road?: Position[];
  /** Vertex indices of the status line on the road. */
  stretch?: [number, number];
  colour?: string;
  exportedAgoMs?: number;
  modifiedAt?: number;
  failIds?: string[];
}

function sources(scenario: Scenario, asked: string[]): ClosureSources {
  const line = scenario.road ?? road(50);
  const [first, last] = scenario.stretch ?? [10, 30];
  const answer = (body: unknown) => Promise.resolve({ status: 200, body: JSON.stringify(body) });
  return {
    status(query) {
      const id = query.get('where')!.replace('IDBUTUR=', '');
      asked.push(`status ${id}`);
      if (scenario.failIds?.includes(id)) return Promise.resolve({ status: 500, body: '' });
      const gridLine = line.map(grid);
      const along = (i: number) => Math.hypot(gridLine[i]![0] - gridLine[0]![0], gridLine[i]![1] - gridLine[0]![1]);
      return answer({
        spatialReference: { wkid: 3057 },
        features: [{
          attributes: {
            OBJECTID: 1, IDBUTUR: Number(id), IDKAFLI: 3101, NRVEGUR: '93', NRKAFLI: 'a0', UPPH_STOD: along(first), ENDA_STOD: along(last),
            AST1_LITUR: scenario.colour ?? '#ff8000', DB_MODIFY: scenario.modifiedAt ?? NOW - 30 * 60_000,
            TIMIKEYRSLA: NOW - (scenario.exportedAgoMs ?? 5 * 60_000),
          },
          geometry: { paths: [gridLine.slice(first, last + 1)] },
        }],
      });
    },
    geometry(query) {
      const sr = Number(query.get('outSR'));
      asked.push(`geometry ${sr} ${query.get('where')}`);
      return answer({
        spatialReference: { wkid: sr, latestWkid: sr },
        features: [{ attributes: { OBJECTID: 52001, NRVEGUR: '93', NRKAFLI: 'a0', IDKAFLI: 3101 }, geometry: { paths: [sr === 3057 ? line.map(grid) : line] } }],
      });
    },
  };
}

function journey(route: Position[], ids: string[] = ['7120'], freshness: 'current' | 'stale' = 'current'): JourneyResult {
  const base = demoJourneyResult(NOW);
  return {
    ...base,
    route: { ...base.route, geometry: { points: route.map(([longitude, latitude]) => ({ longitude, latitude })) } },
    roadConditions: [],
    criticalEvents: ids.map((sourceId) => ({ ...base.criticalEvents[0]!, id: `vegagerdin-critical-${sourceId}`, sourceId, freshness, recordedAt: new Date(NOW - 4 * 3_600_000).toISOString() })),
  };
}

async function verify(scenario: Scenario, result: JourneyResult = journey(road(60, [-15.002, 65]))) {
  const asked: string[] = [];
  const codes: string[] = [];
  const lines = await verifyClosures(result, { sources: sources(scenario, asked), now: NOW, diagnostics: (code) => codes.push(code) });
  return { lines, asked, codes };
}

describe('verifying a closure before it is drawn', () => {
  it('draws the closed stretch of a fresh, still closed status along the route', async () => {
    const { lines, asked, codes } = await verify({});
    expect(lines).toHaveLength(1);
    expect(lines[0]).toMatchObject({ sourceId: '7120', roadNumber: '93', roadSection: 'a0', status: 'Lokað', officialObjectId: 52001 });
    expect(lines[0]!.line).toHaveLength(21);
    expect(asked).toEqual([
      'status 7120',
      "geometry 3057 NRVEGUR='93' AND NRKAFLI='a0' AND IDKAFLI=3101",
      "geometry 4326 NRVEGUR='93' AND NRKAFLI='a0' AND IDKAFLI=3101",
    ]);
    expect(codes).toEqual(['FRESH_OFFICIAL_EXPORT_STILL_CLOSED', 'VERIFIED_CLOSED_LINE']);
  });

  it.each<[string, Scenario, JourneyResult | undefined, string | null]>([
    ['seven distinct ids', {}, journey(road(60, [-15.002, 65]), ['1', '2', '3', '4', '5', '6', '7']), null],
    ['an id that is not plain digits', {}, journey(road(60, [-15.002, 65]), ['7120 OR 1=1']), null],
    ['a colour that is no longer closed', { colour: '#FFDF00' }, undefined, 'STATUS_NO_LONGER_CLOSED'],
    ['an export 3 h 1 min old', { exportedAgoMs: 181 * 60_000, modifiedAt: NOW - 190 * 60_000 }, undefined, 'OFFICIAL_EXPORT_TOO_OLD'],
    ['a change 6 minutes in the future', { modifiedAt: NOW + 6 * 60_000 }, undefined, 'STATUS_ID_STATION_OR_SNAPSHOT_MISMATCH'],
    ['a status line 140 m long', { road: road(50).map((p, i) => (i === 11 ? [p[0] - metresEast(60), p[1]] : p)), stretch: [10, 11] }, undefined, 'VERIFICATION_FAILED'],
    ['a closed road running 45 m beside the route', { road: road(50, [-15, 65 + metresNorth(45)]) }, undefined, 'NO_SUSTAINED_ROUTE_CONTACT'],
    ['a closed road crossing the route at right angles', { road: road(50, [-14.98, 65 - metresNorth(2450)], true) }, undefined, 'NO_SUSTAINED_ROUTE_CONTACT'],
  ])('draws nothing for %s', async (_, scenario, result, code) => {
    const { lines, asked, codes } = await verify(scenario, result);
    expect(lines).toEqual([]);
    if (code === null) expect(asked).toEqual([]);
    else expect(codes).toContain(code);
  });

  it.each<[string, Scenario, JourneyResult]>([
    ['a 200 m closure', { stretch: [10, 12] }, journey(road(60, [-15.002, 65]))],
    ['a route of 20,000 points', {}, journey(Array.from({ length: 20_000 }, (_, i) => [-15.002 + metresEast(0.3 * i), 65] as Position))],
    // Flattened with the cosine of 65 degrees, not of 65 radians: 25 m apart is within 30 m.
    ['a north–south closure 25 m beside the route', { road: road(50, [-15, 65], true) }, journey(road(60, [-15 + metresEast(25), 64.999], true))],
    ['a stale report, asked afresh', {}, journey(road(60, [-15.002, 65]), ['7120'], 'stale')],
  ])('draws %s', async (_, scenario, result) => {
    const { lines } = await verify(scenario, result);
    expect(lines).toHaveLength(1);
  });

  it('skips only the id that fails', async () => {
    const { lines, asked } = await verify({ failIds: ['7120'] }, journey(road(60, [-15.002, 65]), ['7120', '7121']));
    expect(asked.filter((line) => line.startsWith('status'))).toEqual(['status 7120', 'status 7121']);
    expect(lines.map((line) => line.sourceId)).toEqual(['7121']);
  });
});
