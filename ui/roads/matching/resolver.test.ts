// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { sectionByName } from '../../../fixtures/model/roads';
import { vegagerdinRoutes } from '../../../fixtures/services/vegagerdin';
import { CachedAttributionResolver } from './cache';
import { CorridorCandidateCollector } from './corridor';
import { EarlyMeasurement } from './early-measurement';
import { CandidateGeometryMeasurer } from './measurement';
import { RoutePartitionNormalizer } from './partition';
import { ArcgisRoadGeometrySource } from './road-geometry-query';
import { RoadSectionAttributionResolver } from './resolver';
import { CandidateScorer } from './scoring';
import { RoadSequenceResolver } from './sequence-resolver';
import { DEFAULT_MATCHING_CONFIGURATION as C } from './settings';
import { alongParallel, journeyRoute, segment, staticSource } from './test-support';
import type { LonLat } from './geo';

/** The fixture service's road-network handler, called in process. */
const fixtureFetcher = () => {
  const route = vegagerdinRoutes.find((r) => r.resource === 'vegagerdin-road-geometry')!;
  return {
    async getJson(query: URLSearchParams) {
      const answer = await route.handle({ method: 'GET', path: '', query, headers: {}, body: '', now: Date.now() });
      return { status: answer.status, body: answer.body };
    },
  };
};

describe('attribution of a route', () => {
  it('matches Reykjavík → Akureyri on the fixture network to road 1 section by section, in order', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => undefined);
    const names = ['Hvalfjarðargöng - Kjalarnes', 'Holtavörðuheiði', 'Húnaþing', 'Vatnsskarð', 'Öxnadalsheiði'];
    const points = names.flatMap((name, i) => [...sectionByName(name).path].reverse().slice(i ? 1 : 0)) as LonLat[];
    const route = journeyRoute(points, 389_000, 'journey-route:reykjavik->akureyri');
    const result = await new RoadSectionAttributionResolver(new ArcgisRoadGeometrySource(fixtureFetcher())).resolve(route);
    expect(result.status).toBe('complete');
    const matched = result.attributions.filter((a) => a.classification === 'matched');
    expect(matched.map((a) => a.roadSection)).toEqual(names.map((n) => sectionByName(n).sectionCode));
    expect(matched.every((a) => a.roadNumber === '1')).toBe(true);
    // Gap-free, in the journey's own scale, and the junctions are all that is not matched.
    expect(result.attributions[0]!.routeStartMeters).toBe(0);
    expect(result.attributions.at(-1)!.routeEndMeters).toBe(389_000);
    result.attributions.slice(1).forEach((a, i) => expect(a.routeStartMeters).toBe(result.attributions[i]!.routeEndMeters));
    const matchedMeters = matched.reduce((n, a) => n + a.routeEndMeters - a.routeStartMeters, 0);
    expect(matchedMeters / 389_000).toBeGreaterThan(0.98);
    expect(console.info).toHaveBeenCalledWith('[Journey WP7 Normalization]', expect.objectContaining({ status: 'complete' }));
  });

  it('measures candidates while the corridor loads exactly as it would after it', async () => {
    const points = ['Hvalfjarðargöng - Kjalarnes', 'Holtavörðuheiði'].flatMap((name, i) => [...sectionByName(name).path].reverse().slice(i ? 1 : 0)) as LonLat[];
    const early = new EarlyMeasurement(C.measurement, points);
    const corridor = await new CorridorCandidateCollector(new ArcgisRoadGeometrySource(fixtureFetcher()), C.corridor, 4, undefined, early).computeCorridor(points);
    const measurer = new CandidateGeometryMeasurer(C.measurement);
    expect(early.measured.size).toBe(corridor.candidates.length);
    expect(measurer.measure(points, corridor, early.measured)).toEqual(measurer.measure(points, corridor));
  });

  it('carries a failed chunk query through every stage as "partial"', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => undefined);
    const points = alongParallel(64, -20, 50_000, 250);
    const source = staticSource([segment(1, points)], (call) => call === 1);
    const corridor = await new CorridorCandidateCollector(source, C.corridor, 1).computeCorridor(points);
    expect(corridor.diagnostics.chunkOutcomes.map((c) => c.status)).toEqual(['complete', 'failed', 'complete']);
    expect(corridor.diagnostics.issues).toEqual([expect.objectContaining({ code: 'chunk-query-failed', chunkIndex: 1, message: 'WP2 query for chunk 1 threw: socket hang up' })]);
    const measurement = new CandidateGeometryMeasurer(C.measurement).measure(points, corridor);
    const scoring = new CandidateScorer(C.scoring).score(measurement);
    const sequence = new RoadSequenceResolver(C.sequenceResolver).resolve(corridor.routeDistanceMeters, scoring, () => ({ roadNumber: '1', roadSection: 'a0' }));
    const partition = new RoutePartitionNormalizer(C.normalization).normalize(corridor.routeDistanceMeters, sequence);
    expect([corridor.status, measurement.status, scoring.status, sequence.status, partition.status]).toEqual(['partial', 'partial', 'partial', 'partial', 'partial']);
    const result = await new RoadSectionAttributionResolver(staticSource([segment(1, points)], (call) => call === 1), C, 1).resolve(journeyRoute(points, 50_000));
    expect(result.status).toBe('partial');
  });

  it('fails a route it cannot match and a corridor whose every query failed', async () => {
    const resolver = new RoadSectionAttributionResolver(staticSource([], () => true));
    expect(await resolver.resolve(journeyRoute(alongParallel(64, -20, 5000), 0))).toEqual({ status: 'failed', attributions: [] });
    expect(await resolver.resolve(journeyRoute(alongParallel(64, -20, 5000), 5000))).toEqual({ status: 'failed', attributions: [] });
  });

  it('stops at the abort of its signal', async () => {
    const controller = new AbortController();
    const source = { getRoadSegments: vi.fn(async () => { controller.abort(); throw new DOMException('Aborted', 'AbortError'); }) };
    await expect(new RoadSectionAttributionResolver(source).resolve(journeyRoute(alongParallel(64, -20, 5000), 5000), controller.signal)).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('the attribution cache', () => {
  const ok = { status: 'complete' as const, attributions: [], candidates: [] };
  const route = journeyRoute(alongParallel(64, -20, 5000), 5000);

  it('matches a route once for every caller, and again for the same ids over another road', async () => {
    const inner = { resolve: vi.fn(async () => ok) };
    const cache = new CachedAttributionResolver(inner);
    const [a, b] = await Promise.all([cache.resolve(route), cache.resolve(route)]);
    expect(a).toBe(b);
    await cache.resolve(route);
    expect(inner.resolve).toHaveBeenCalledTimes(1);
    await cache.resolve(journeyRoute(alongParallel(64.01, -20, 5000), 5000));
    expect(inner.resolve).toHaveBeenCalledTimes(2);
  });

  it('keeps no failed matching', async () => {
    const inner = { resolve: vi.fn(async () => ({ status: 'failed' as const, attributions: [] })) };
    const cache = new CachedAttributionResolver(inner);
    await cache.resolve(route);
    await cache.resolve(route);
    expect(inner.resolve).toHaveBeenCalledTimes(2);
  });

  it('stops the shared matching only when every caller gave up', async () => {
    let seen: AbortSignal | undefined;
    const inner = { resolve: vi.fn((_r: unknown, signal?: AbortSignal) => { seen = signal; return new Promise<typeof ok>(() => undefined); }) };
    const cache = new CachedAttributionResolver(inner);
    const first = new AbortController();
    const second = new AbortController();
    const a = cache.resolve(route, first.signal);
    const b = cache.resolve(route, second.signal);
    first.abort();
    await expect(a).rejects.toMatchObject({ name: 'AbortError' });
    expect(seen!.aborted).toBe(false);
    second.abort();
    await expect(b).rejects.toMatchObject({ name: 'AbortError' });
    expect(seen!.aborted).toBe(true);
    cache.resolve(route);
    expect(inner.resolve).toHaveBeenCalledTimes(2);
  });
});
