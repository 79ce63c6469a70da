import { describe, expect, it } from 'vitest';
import { selectLiveCheckpointCandidates } from './live-candidates';
import { LIVE_CHECKPOINT_CATALOGUE } from './live-catalogue';
import type { CatalogueCheckpointCandidate, JourneyRoute } from './model';

// A straight route east along 64.0°N, 100 km long; a degree of longitude there is about 48.8 km.
const KM_PER_DEGREE_LON = 48.81;
const lon = (km: number): number => -21 + km / KM_PER_DEGREE_LON;
const route: JourneyRoute = {
  id: 'journey-route:west->east',
  origin: { id: 'west', name: 'West', latitude: 64, longitude: lon(0) },
  destination: { id: 'east', name: 'East', latitude: 64, longitude: lon(100) },
  via: [],
  geometry: { points: [{ latitude: 64, longitude: lon(0) }, { latitude: 64, longitude: lon(100) }] },
  totalDistanceMeters: 100_000,
  estimatedDurationSeconds: 4000,
};
// North of the route by `offKm`.
const at = (id: string, km: number, offKm = 0, extra: Partial<CatalogueCheckpointCandidate> = {}): CatalogueCheckpointCandidate => ({
  id,
  type: 'place',
  name: id,
  latitude: 64 + offKm / 111.2,
  longitude: lon(km),
  kind: 'place',
  spacingPriority: 0,
  preserveWithinSpacing: false,
  ...extra,
});
const landmark = (id: string, km: number, preserve: boolean): Partial<CatalogueCheckpointCandidate> & { id: string } => ({
  id,
  type: 'road-landmark',
  kind: 'road-landmark',
  spacingPriority: 100,
  preserveWithinSpacing: preserve,
  longitude: lon(km),
});
const ids = (catalogue: CatalogueCheckpointCandidate[]): string[] => selectLiveCheckpointCandidates(route, catalogue).map((c) => c.id);

describe('live checkpoint candidates', () => {
  it.each([
    ['of two within 500 m only the one closer to the route remains', [at('far', 50, 1.0), at('near', 50.3, 0.2)], ['near']],
    ['two marked landmarks 3 km apart are both kept', [at('a', 40, 0, landmark('a', 40, true)), at('b', 43, 0, landmark('b', 43, true))], ['a', 'b']],
    ['an unmarked town 3 km after a priority landmark is dropped', [at('pass', 40, 0.5, landmark('pass', 40, false)), at('town', 43)], ['pass']],
    ['at equal priority the closer of two within 5 km wins', [at('first', 20, 1.5), at('second', 23, 0.1)], ['second']],
    ['beyond 2.5 km from the route, or within 1 km of an end, nothing is taken', [at('off', 50, 3), at('start', 0.5), at('end', 99.5)], []],
    ['entries come out in route order', [at('late', 80), at('early', 10), at('middle', 45)], ['early', 'middle', 'late']],
  ])('%s', (_name, catalogue, expected) => {
    expect(ids(catalogue)).toEqual(expected);
  });

  it('picks towns and passes of the real catalogue along a route north from Reykjavík', () => {
    const north: JourneyRoute = {
      ...route,
      origin: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 },
      destination: { id: 'akureyri', name: 'Akureyri', latitude: 65.6885, longitude: -18.1262 },
      geometry: {
        points: [
          { latitude: 64.1466, longitude: -21.9426 },
          { latitude: 64.465117, longitude: -21.96405 },
          { latitude: 64.5383, longitude: -21.9206 },
          { latitude: 64.7671, longitude: -21.551 },
          { latitude: 64.989933, longitude: -21.057783 },
          { latitude: 65.66, longitude: -20.2808 },
          { latitude: 65.6885, longitude: -18.1262 },
        ],
      },
      totalDistanceMeters: 386_000,
    };
    const chosen = selectLiveCheckpointCandidates(north, LIVE_CHECKPOINT_CATALOGUE).map((c) => c.id);
    expect(chosen).toEqual(expect.arrayContaining(['live-borgarnes', 'live-bifrost', 'live-road-landmark-holtavorduheidi', 'live-blonduos']));
    expect(chosen).not.toContain('live-reykjavik');
    expect(chosen).not.toContain('live-akureyri');
  });
});
