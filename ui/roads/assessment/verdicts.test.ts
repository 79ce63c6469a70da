import { describe, expect, it, vi } from 'vitest';
import type { AttributionResult, CorridorCandidate, RoadSectionAttribution } from '../matching/attribution';
import { attribution, straightRoute } from './__fixtures__/journey';
import { judgeRouteQuality } from './route-quality';
import { judgeVehicleSuitability } from './vehicle-suitability';

const route = straightRoute(100);
const result = (attributions: RoadSectionAttribution[], candidates: CorridorCandidate[] = []): AttributionResult =>
  ({ status: 'complete', attributions, candidates });
const candidate = (sourceId: string, roadClass?: string, roadOwner?: string): CorridorCandidate => ({
  sourceSegment: { sourceId, nrvegur: '1', nrkafli: 'a0', geometry: { type: 'LineString', coordinates: [] }, roadClass, roadOwner },
  discoveredInChunks: [0],
});

describe('route quality', () => {
  it.each<[string, RoadSectionAttribution[], string, number | undefined]>([
    ['a 20 km detour on road 60', [attribution(0, 40, '1', 'a'), attribution(40, 60, '60', 'b'), attribution(60, 100, '1', 'c')], 'suspicious', 20_000],
    ['a 10 km excursion', [attribution(0, 45, '1', 'a'), attribution(45, 55, '60', 'b'), attribution(55, 100, '1', 'c')], 'ok', undefined],
    ['a change of road without coming back', [attribution(0, 50, '1', 'a'), attribution(50, 100, '60', 'b')], 'ok', undefined],
    ['40 % matched', [attribution(0, 40, '1', 'a'), attribution(40, 100, null, null, 'unmatched')], 'unknown', undefined],
  ])('%s', (_name, attributions, status, detour) => {
    vi.spyOn(console, 'info').mockImplementation(() => undefined);
    const verdict = judgeRouteQuality(route, result(attributions));
    expect(verdict.status).toBe(status);
    expect(verdict.reasons[0]?.detourMeters).toBe(detour);
  });

  it('names the roads and the detour, and is unknown without attribution or distance', () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => undefined);
    const verdict = judgeRouteQuality(route, result([attribution(0, 40, '1', 'a'), attribution(40, 60, '60', 'b'), attribution(60, 100, '1', 'c')]));
    expect(verdict.reasons[0]).toMatchObject({
      message: "Route leaves road '1' for approximately 20000m (via 60) before rejoining it.", roadNumbers: ['1', '60'],
    });
    expect(info.mock.calls[0]![0]).toBe('[Journey RouteQuality]');
    expect(info.mock.calls[0]![1]).toMatchObject({ coveragePercent: '100.0', matchedRoadNumbers: ['1', '60'], matchedRoadSectionCount: 3 });
    expect(judgeRouteQuality(route, { status: 'failed', attributions: [] }).reasons[0]!.code).toBe('attribution-unavailable');
    expect(judgeRouteQuality({ ...route, totalDistanceMeters: Number.NaN }, result([])).reasons[0]!.code).toBe('invalid-route-distance');
    expect(judgeRouteQuality(route, result([attribution(0, 40, '1', 'a')])).reasons[0]!.message)
      .toBe('Only 40.0% of the route matched a known road number; not enough evidence to judge quality.');
  });
});

describe('vehicle suitability', () => {
  const main = candidate('m', '1');
  it.each<[string, RoadSectionAttribution[], CorridorCandidate[], string, number]>([
    ['a class-8 road inside the first 2 km', [attribution(0, 1.8, '35', 'h', 'matched', ['h']), attribution(1.8, 100, '1', 'a', 'matched', ['m'])],
      [main, candidate('h', '8')], 'pass', 0],
    ['12 km of highland road mid-route', [attribution(0, 40, '1', 'a', 'matched', ['m']), attribution(40, 52, '35', 'h', 'matched', ['h']), attribution(52, 100, '1', 'c', 'matched', ['m'])],
      [main, candidate('h', '8', 'EINKA')], 'fail', 12_000],
    ['highland roads but only 40 % classified', [attribution(0, 40, '35', 'h', 'matched', ['h']), attribution(40, 100, null, null, 'unmatched')],
      [candidate('h', '8')], 'unknown', 38_000],
    ['a class-4 road under 2 km long', [attribution(0, 49, '1', 'a', 'matched', ['m']), attribution(49, 50.5, '4', 'p', 'matched', ['p']), attribution(50.5, 100, '1', 'c', 'matched', ['m'])],
      [main, candidate('p', '4')], 'pass', 1_500],
  ])('%s', (_name, attributions, candidates, status, unsuitable) => {
    const verdict = judgeVehicleSuitability(route, result(attributions, candidates));
    expect(verdict.status).toBe(status);
    expect(verdict.unsuitableDistanceMeters).toBeCloseTo(unsuitable, 3);
  });

  it('explains a failure with the classes and owners, and counts a ferry without failing', () => {
    const verdict = judgeVehicleSuitability(route, result(
      [attribution(0, 40, '1', 'a', 'matched', ['m']), attribution(40, 52, '35', 'h', 'matched', ['h']), attribution(52, 60, 'F', 'f', 'matched', ['f']), attribution(60, 100, '1', 'c', 'matched', ['m'])],
      [main, candidate('h', '8', 'EINKA'), candidate('f', '7')],
    ));
    expect(verdict.reasons.map((r) => r.code)).toEqual(['material-unsuitable-classification', 'ownership-corroboration', 'ferry-detected']);
    expect(verdict.reasons[0]).toMatchObject({ vegflokkurValues: ['8'], message: expect.stringContaining('Approximately 12000m (12.0%)') });
    expect(verdict.reasons[1]!.idvegeigandiValues).toEqual(['EINKA']);
    expect(verdict).toMatchObject({ ferryUsed: true, ferryDistanceMeters: 8_000 });
    expect(judgeVehicleSuitability(route, { status: 'failed', attributions: [] }).reasons[0]!.code).toBe('no-attribution-data');
  });
});
