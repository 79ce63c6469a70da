import { describe, expect, it } from 'vitest';
import { buildJourneyCheckpoints } from './checkpoints';
import { DEMO_CHECKPOINT_CANDIDATES, DEMO_PLACES, DEMO_ROUTES } from './demo-data';
import type { CheckpointCandidate, JourneyRoute } from './model';

const place = (id: string) => DEMO_PLACES.find((p) => p.id === id)!;
const fixture = DEMO_ROUTES.get('reykjavik->akureyri')!;
const demoRoute: JourneyRoute = {
  id: 'journey-route:reykjavik->akureyri',
  origin: place('reykjavik'),
  destination: place('akureyri'),
  via: [],
  geometry: { points: fixture.points },
  totalDistanceMeters: fixture.totalDistanceMeters,
  estimatedDurationSeconds: fixture.estimatedDurationSeconds,
};
const candidate = (id: string, latitude: number, longitude: number): CheckpointCandidate => ({ id, type: 'place', name: id, latitude, longitude });

describe('building checkpoints', () => {
  it('places the demo towns in route order between origin and destination, in the route distance scale', () => {
    const build = buildJourneyCheckpoints(demoRoute, [...DEMO_CHECKPOINT_CANDIDATES].reverse());
    expect(build.status).toBe('complete');
    expect(build.checkpoints.map((c) => c.name)).toEqual(['Reykjavík', 'Borgarnes', 'Bifröst', 'Blönduós', 'Akureyri']);
    const [origin, borgarnes, , , destination] = build.checkpoints;
    expect(origin).toMatchObject({ type: 'origin', routePositionMeters: 0, distanceToDestinationMeters: 386_000 });
    expect(destination).toMatchObject({ type: 'destination', routePositionMeters: 386_000, distanceToDestinationMeters: 0 });
    // Borgarnes is the route's second vertex: its share of the geometry's haversine length, scaled to 386 km.
    expect(borgarnes!.routePositionMeters).toBeGreaterThan(50_000);
    expect(borgarnes!.routePositionMeters).toBeLessThan(70_000);
    for (const [i, c] of build.checkpoints.entries()) {
      expect(c.distanceFromStartMeters + c.distanceToDestinationMeters).toBeCloseTo(386_000, 6);
      if (i > 0) expect(c.distanceFromPreviousMeters).toBeCloseTo(c.routePositionMeters - build.checkpoints[i - 1]!.routePositionMeters, 6);
    }
  });

  it('nudges a candidate at the very start just after the origin', () => {
    const build = buildJourneyCheckpoints(demoRoute, [candidate('at-start', 64.1466, -21.9426)]);
    expect(build.status).toBe('complete');
    expect(build.checkpoints[1]!.routePositionMeters).toBe(0.000001);
  });

  it('stacks several candidates at or past the end below the destination without an order violation', () => {
    const build = buildJourneyCheckpoints(demoRoute, [
      candidate('end-a', 65.6885, -18.1262),
      candidate('end-b', 65.6885, -18.0),
      candidate('end-c', 65.7, -17.9),
    ]);
    expect(build.issues).toEqual([]);
    expect(build.status).toBe('complete');
    const positions = build.checkpoints.map((c) => c.routePositionMeters);
    for (let i = 1; i < positions.length; i += 1) expect(positions[i]!).toBeGreaterThan(positions[i - 1]!);
    expect(positions.at(-2)!).toBeLessThan(386_000);
  });

  it('ignores endpoint candidates and repeated ids with their issues, in order', () => {
    const origin = { ...candidate('x', 64.6, -21.8), type: 'origin' } as unknown as CheckpointCandidate;
    const build = buildJourneyCheckpoints(demoRoute, [origin, candidate('dup', 64.6, -21.8), candidate('dup', 65, -21)]);
    expect(build.status).toBe('complete');
    expect(build.issues.map((i) => [i.code, i.severity])).toEqual([
      ['endpoint-candidate-ignored', 'info'],
      ['duplicate-candidate-identity', 'warning'],
    ]);
    expect(build.checkpoints).toHaveLength(3);
  });

  it.each([
    ['a non-finite candidate', demoRoute, [candidate('bad', Number.NaN, -21)], 'invalid-candidate-position', "Candidate 'bad' has a non-finite latitude/longitude."],
    ['a route of no length', { ...demoRoute, totalDistanceMeters: 0 }, [], 'invalid-route', 'route.totalDistanceMeters must be a finite number > 0, got 0.'],
    [
      'coinciding points',
      { ...demoRoute, geometry: { points: [fixture.points[0]!, fixture.points[0]!] } },
      [],
      'invalid-route-geometry',
      'Route geometry has zero effective length (every point coincides).',
    ],
    [
      'a latitude out of range',
      { ...demoRoute, geometry: { points: [fixture.points[0]!, { latitude: 91, longitude: 0 }] } },
      [],
      'invalid-route-geometry',
      'Point 1 latitude 91 is outside the valid -90..90 range.',
    ],
  ])('fails for %s', (_name, route, candidates, code, message) => {
    const build = buildJourneyCheckpoints(route, candidates);
    expect(build.status).toBe('failed');
    expect(build.issues.at(-1)).toMatchObject({ code, severity: 'error', message });
  });
});
