import { describe, expect, it } from 'vitest';
import { RouteCorridorChunker } from './chunker';
import { CorridorCandidateCollector } from './corridor';
import { CandidateGeometryMeasurer } from './measurement';
import { DEFAULT_MATCHING_CONFIGURATION as C } from './settings';
import { alongParallel, segment, staticSource } from './test-support';

const chunkSpans = (meters: number) =>
  new RouteCorridorChunker(20_000, 4_000, 300).chunk(alongParallel(64, -20, meters, 500)).map((c) => [c.routeStartMeters, Math.round(c.routeEndMeters)]);

describe('corridor', () => {
  it.each([
    [50_000, [[0, 20_000], [16_000, 36_000], [32_000, 50_000]]],
    [20_000, [[0, 20_000]]],
    [20_500, [[0, 20_000], [16_000, 20_500]]],
  ])('cuts a route of %i m into %j', (meters, spans) => {
    expect(chunkSpans(meters)).toEqual(spans);
  });

  it('widens each chunk box by the margin and refuses an overlap not below the length', () => {
    const [chunk] = new RouteCorridorChunker(20_000, 4_000, 300).chunk(alongParallel(64, -20, 10_000, 500));
    expect(chunk!.routeBounds.minLatitude - chunk!.queryBounds.minLatitude).toBeCloseTo(300 / 111_320, 9);
    expect(() => new RouteCorridorChunker(1000, 1000, 0).chunk(alongParallel(64, -20, 5000))).toThrow(/strictly less/);
  });

  it('keeps only roads within the margin of the route, though the box of a bend holds more', async () => {
    // East 10 km, then north 10 km: the box around the bend holds a road 5 km inside the corner.
    const east = alongParallel(64, -20, 10_000, 200);
    const corner = east[east.length - 1]!;
    const north = Array.from({ length: 51 }, (_, i) => [corner[0], corner[1] + (i * 200) / 111_195] as const).slice(1);
    const route = [...east, ...north];
    const onRoute = segment(1, east.slice(10, 30));
    const inCorner = segment(2, alongParallel(64 + 5000 / 111_195, -20 + 0.05, 2000, 200), '939', 'a0');
    const crossing = segment(3, [[-19.9, 63.99], [-19.9, 64.01]], '30', 'a0'); // its ends are 1.1 km off, its middle on the route
    const result = await new CorridorCandidateCollector(staticSource([onRoute, inCorner, crossing]), C.corridor).computeCorridor(route);
    expect(result.status).toBe('complete');
    expect(result.candidates.map((c) => c.sourceSegment.sourceId)).toEqual(['objectid:1', 'objectid:3']);
    expect(result.diagnostics.outsideBufferCount).toBe(1);
  });

  it('measures a segment found in chunks 0, 1 and 3 in two windows widened by the padding', () => {
    const route = alongParallel(64, -20, 60_000, 500);
    const chunks = new RouteCorridorChunker(20_000, 4_000, 300).chunk(route);
    const road = segment(1, route);
    const corridor = {
      status: 'complete' as const, routeDistanceMeters: 60_000, chunks, candidates: [{ sourceSegment: road, discoveredInChunks: [0, 1, 3] }],
      diagnostics: {} as never,
    };
    const measured = new CandidateGeometryMeasurer({ ...C.measurement, sampleIntervalMeters: 100 }).measure(route, corridor);
    const windows = measured.candidateOutcomes[0]!.measurements.map((m) => [Math.round(m.routeWindowStartMeters), Math.round(m.routeWindowEndMeters)]);
    expect(windows).toEqual([[0, 36_300], [47_700, 60_000]]);
    expect(measured.diagnostics).toMatchObject({ measurementWindowCount: 2, successfulMeasurementCount: 2 });
  });

  it.each([
    [{ ...C.corridor, chunkLengthMeters: 0 }, 'invalid-chunk-length'],
    [{ ...C.corridor, chunkOverlapMeters: 20_000 }, 'chunk-overlap-not-less-than-chunk-length'],
    [{ ...C.corridor, corridorMarginMeters: Number.NaN }, 'invalid-corridor-margin'],
  ])('fails on bad settings without querying (%j)', async (settings, code) => {
    const source = staticSource([]);
    const result = await new CorridorCandidateCollector(source, settings).computeCorridor(alongParallel(64, -20, 5000));
    expect(result).toMatchObject({ status: 'failed', chunks: [], candidates: [] });
    expect(result.diagnostics.issues.map((i) => i.code)).toEqual([code]);
    expect(source.calls).toBe(0);
  });

  it.each([
    [[[-20, 64]], 'insufficient-points'],
    [[[-20, 64], [-20, 91]], 'invalid-coordinate'],
    [[[-20, 64], [-20, 64]], 'zero-length-route'],
  ] as const)('refuses the route %j', async (points, code) => {
    const result = await new CorridorCandidateCollector(staticSource([]), C.corridor).computeCorridor(points as never);
    expect(result.diagnostics.issues[0]!.code).toBe(code);
  });
});
