import { describe, expect, it } from 'vitest';
import type { RoadCondition } from '../assessment/records';
import type { JourneyResult } from '../journey/model';
import { demoJourneyResult } from '../view/__fixtures__/journey-results';
import { stretchLines, unknownStretches } from './route-map-gaps';

const base = demoJourneyResult(Date.parse('2026-12-20T12:00:00Z'));
const condition = (start: number, end: number, level: RoadCondition['level'] = 'clear', sourceId = `${start}`): RoadCondition => ({
  ...base.roadConditions[0]!, id: `c-${start}`, routeStartMeters: start, routeEndMeters: end, level, sourceId,
});
const withConditions = (roadConditions: RoadCondition[]): JourneyResult => ({
  ...base, route: { ...base.route, totalDistanceMeters: 10_000 }, roadConditions,
});

describe('stretches of the route drawn as unknown', () => {
  it.each<[string, RoadCondition[], [number, number][]]>([
    ['no road data at all', [], [[0, 10_000]]],
    ['known conditions end to end', [condition(0, 4000), condition(4000, 10_000, 'slippery')], []],
    ['a sliver under 100 m at a junction', [condition(0, 4000), condition(4050, 10_000)], []],
    ['a stretch the assessment marked as having no data', [condition(0, 4000), condition(4000, 7000, 'unknown', 'no-data-4000-7000'), condition(7000, 10_000)], [[4000, 7000]]],
    ['an unknown road code, and the end of the route', [condition(0, 2000, 'unknown'), condition(2000, 9000)], [[0, 2000], [9000, 10_000]]],
  ])('%s', (_, conditions, expected) => {
    expect(unknownStretches(withConditions(conditions))).toEqual(expected);
  });

  it('cuts the route geometry in the route\'s own distance scale', () => {
    const points = [{ latitude: 65, longitude: -20 }, { latitude: 65, longitude: -19.9 }, { latitude: 65, longitude: -19.8 }];
    const [line] = stretchLines(points, 10_000, [[2500, 7500]]);
    expect(line).toHaveLength(3);
    expect(line![0]![0]).toBeCloseTo(-19.95, 6);
    expect(line![1]).toEqual([-19.9, 65]);
    expect(line![2]![0]).toBeCloseTo(-19.85, 6);
  });
});
