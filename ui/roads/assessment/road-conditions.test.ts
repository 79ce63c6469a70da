import { describe, expect, it, vi } from 'vitest';
import type { AttributionResult, AttributionSource } from '../matching/attribution';
import type { RoadStatusSegment } from '../road-weather';
import { attribution, straightRoute } from './__fixtures__/journey';
import { conditionLevelOf, criticalEventKindOf } from './condition-levels';
import { ATTRIBUTION_FAILED, LiveRoadStatusRecords } from './live-road-status';
import { JourneyRoadConditions } from './providers';
import type { RoadConditionSourceRecord } from './records';
import { toCriticalEvents, toRoadConditions } from './road-conditions';

const route = straightRoute(100);
const now = Date.parse('2026-12-20T12:00:00Z');
const record = (over: Partial<RoadConditionSourceRecord>): RoadConditionSourceRecord => ({
  sourceId: '7101', roadNumber: '1', roadSection: 'a0', surfaceCode: 'GREIDFAERT', conditionText: 'Greiðfært',
  additionalConditionCode: null, recordedAt: '2026-12-20T11:00:00Z', observedAt: null, location: null, ...over,
});

describe('condition levels and critical events', () => {
  it.each([
    ['GREIDFAERT', 'clear'], ['halka', 'slippery'], ['HALKUBLETTIR', 'slippery'], ['KRAP', 'slippery'], ['SNJOTHEKJA', 'snow'],
    ['FAERT_FJALLABILUM', 'difficult'], ['OFAERT_VEDUR', 'impassable'], ['LOKAD', 'closed'],
    ['OTHEKKT', 'unknown'], ['EKKI_I_THJONUSTU', 'unknown'], ['NYTT_KODI', 'unknown'], [null, 'unknown'],
  ])('%s is %s', (code, level) => expect(conditionLevelOf(code)).toBe(level));

  it('closes the road for a traffic ban whatever the surface, and gives none for passable codes', () => {
    expect(criticalEventKindOf('GREIDFAERT', 'ALLUR_AKSTUR_BANN')).toEqual({ type: 'road-closed', impact: 'blocking' });
    expect(criticalEventKindOf('FAERT_FJALLABILUM', null)).toEqual({ type: 'restricted', impact: 'caution' });
    expect(criticalEventKindOf('HALKA', null)).toBeNull();
  });
});

describe('placing road-status records on the route', () => {
  it('places a section the route runs along twice in each part, with ids kept apart', () => {
    const set = {
      records: [record({ surfaceCode: 'LOKAD', conditionText: 'Lokað' })],
      attributions: [attribution(0, 20, '1', 'a0'), attribution(20, 30, '1', 'a0'), attribution(30, 60, '60', 'b1'), attribution(60, 100, '1', 'a0')],
    };
    const events = toCriticalEvents(set, route, now);
    expect(events.map((e) => [e.id, e.routeStartMeters, e.routeEndMeters, e.confidence])).toEqual([
      ['vegagerdin-critical-7101', 0, 30_000, 'confirmed'],
      ['vegagerdin-critical-7101-2', 60_000, 100_000, 'confirmed'],
    ]);
  });

  it('marks unmatched, unresolved and unanswered stretches as no data, merged where they touch', () => {
    const set = {
      records: [record({})],
      attributions: [
        attribution(0, 0.05, null, null, 'unmatched'), attribution(0.05, 40, '1', 'a0'), attribution(40, 45, null, null, 'unmatched'),
        attribution(45, 60, '60', null, 'unresolved'), attribution(60, 100, '1', 'a1'),
      ],
    };
    const unknown = toRoadConditions(set, route, now).filter((c) => c.level === 'unknown');
    // The 50 m sliver at the start is a junction of the partition; section a1 had no record.
    expect(unknown.map((c) => [c.sourceId, c.routeStartMeters, c.routeEndMeters])).toEqual([['no-data-40000-100000', 40_000, 100_000]]);
  });

  it('falls back from a nearby position to an unresolved road to the whole route', () => {
    const near = record({ roadNumber: null, roadSection: null, location: { latitude: 64.45, longitude: -20.01 } });
    const unresolved = record({ roadNumber: '60', roadSection: 'zz' });
    const nowhere = record({ roadNumber: '99', roadSection: 'x' });
    const set = { records: [near, unresolved, nowhere], attributions: [attribution(10, 20, '60', null, 'unresolved')] };
    const placed = toRoadConditions(set, route, now).filter((c) => c.level !== 'unknown').map((c) => [c.confidence, Math.round(c.routeStartMeters), Math.round(c.routeEndMeters)]);
    expect(placed[0]![0]).toBe('probable');
    expect((placed[0]![2] as number) - (placed[0]![1] as number)).toBe(1000);
    expect(placed.slice(1)).toEqual([['possible', 10_000, 20_000], ['possible', 0, 100_000]]);
  });

  it('reads records recorded more than three hours ago as stale and without a time as unknown', () => {
    const set = { records: [record({ recordedAt: '2026-12-20T08:59:00Z' }), record({ sourceId: '2', recordedAt: null })], attributions: [attribution(0, 100, '1', 'a0')] };
    expect(toRoadConditions(set, route, now).map((c) => c.freshness)).toEqual(['stale', 'unknown']);
  });
});

const segment = (roadNumber: string, roadSection: string, surfaceCode: string): RoadStatusSegment => ({
  segmentId: `${roadNumber}${roadSection}`, roadNumber, roadSection, shortName: 'x', fullName: 'x', recordedAt: new Date(now),
  exportedAt: new Date(now), surfaceCode, conditionText: surfaceCode, conditionTextEn: null, additionalConditionCode: null,
  roadworkCode: null, roadworkText: null, axleRestrictionCode: null, axleRestrictionText: null, winterServiceRule: null, level: 'unknown',
});

describe('live road-status records', () => {
  const matched: AttributionResult = {
    status: 'partial',
    attributions: [attribution(0, 30, '1', 'a0'), attribution(30, 50, '1', 'a1'), attribution(50, 70, '1', 'a0'), attribution(70, 100, null, null, 'unmatched')],
    candidates: [],
  };
  const source = (result: AttributionResult): AttributionSource => ({ resolve: vi.fn(async () => result) });

  it('asks each matched section once per refresh, shared by conditions and closures', async () => {
    const getForStation = vi.fn(async ({ roadNumber, roadSection }: { roadNumber: string | null; roadSection: string | null }) =>
      [segment(roadNumber!, roadSection!, roadSection === 'a1' ? 'LOKAD' : 'HALKA')]);
    const provider = new JourneyRoadConditions(new LiveRoadStatusRecords(source(matched), { getForStation }));
    const conditions = await provider.getRoadConditions(route);
    const closures = await provider.getCriticalEvents(route);
    expect(getForStation.mock.calls.map(([pair]) => `${pair.roadNumber}/${pair.roadSection}`)).toEqual(['1/a0', '1/a1']);
    expect(conditions.map((c) => c.level)).toEqual(['slippery', 'slippery', 'closed', 'unknown']);
    expect(closures.map((c) => c.sourceId)).toEqual(['1a1']);
    // The next refresh has a route of its own and asks again.
    await provider.getRoadConditions({ ...route });
    expect(getForStation).toHaveBeenCalledTimes(4);
  });

  it('fails the whole request when resolution or one section fails, and does not keep the failure', async () => {
    const failed = new LiveRoadStatusRecords(source({ status: 'failed', attributions: [] }), { getForStation: vi.fn() });
    await expect(failed.getRoadConditionRecords(route)).rejects.toThrow(ATTRIBUTION_FAILED);
    const getForStation = vi.fn().mockRejectedValueOnce(new Error('Vegagerdin road status request failed with HTTP 503.')).mockResolvedValue([]);
    const flaky = new LiveRoadStatusRecords(source(matched), { getForStation });
    await expect(flaky.getRoadConditionRecords(route)).rejects.toThrow('HTTP 503');
    await expect(flaky.getRoadConditionRecords(route)).resolves.toMatchObject({ records: [] });
  });
});
