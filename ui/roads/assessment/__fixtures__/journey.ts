// Small hand-made journeys for the assessment's tests.

import type { JourneyCheckpoint, JourneyRoute, RoutePoint } from '../../journey/model';
import type { RoadSectionAttribution } from '../../matching/attribution';
import type { DataCompleteness } from '../records';
import { projectOntoRoute } from '../route-geometry';

export const ALL_AVAILABLE: DataCompleteness = {
  roadConditions: 'available', criticalEvents: 'available', weather: 'available', officialWarnings: 'available',
};

const place = (id: string, name: string, latitude: number, longitude: number) => ({ id, name, latitude, longitude });

export function routeOf(points: readonly RoutePoint[], totalDistanceMeters: number, durationSeconds = 3600): JourneyRoute {
  const origin = place('reykjavik', 'Reykjavík', points[0]!.latitude, points[0]!.longitude);
  const destination = place('akureyri', 'Akureyri', points[points.length - 1]!.latitude, points[points.length - 1]!.longitude);
  return {
    id: `journey-route:${origin.id}->${destination.id}`,
    origin, destination, via: [],
    geometry: { points },
    totalDistanceMeters,
    estimatedDurationSeconds: durationSeconds,
  };
}

/** Checkpoints at the given positions along the route, origin and destination added. */
export function checkpointsAt(route: JourneyRoute, stops: ReadonlyArray<readonly [id: string, name: string, meters: number]>): JourneyCheckpoint[] {
  const all: Array<[string, string, number, JourneyCheckpoint['type']]> = [
    [route.origin.id, route.origin.name, 0, 'origin'],
    ...stops.map(([id, name, m]) => [id, name, m, 'place'] as [string, string, number, JourneyCheckpoint['type']]),
    [route.destination.id, route.destination.name, route.totalDistanceMeters, 'destination'],
  ];
  return all.map(([id, name, position, type], index) => ({
    id, type, name, latitude: 0, longitude: 0,
    routePositionMeters: position,
    distanceFromStartMeters: position,
    distanceFromPreviousMeters: index === 0 ? 0 : position - all[index - 1]![2],
    distanceToDestinationMeters: route.totalDistanceMeters - position,
  }));
}

/** The demonstration route Reykjavík → Akureyri and its three checkpoints, placed by projection. */
export function demoJourney(): { route: JourneyRoute; checkpoints: JourneyCheckpoint[] } {
  const route = routeOf([
    { latitude: 64.1466, longitude: -21.9426 },
    { latitude: 64.5383, longitude: -21.9206 },
    { latitude: 64.7671, longitude: -21.551 },
    { latitude: 65.66, longitude: -20.2808 },
    { latitude: 65.6885, longitude: -18.1262 },
  ], 386_000, 19_800);
  const stops: Array<[string, string, number, number]> = [
    ['demo-borgarnes', 'Borgarnes', 64.5383, -21.9206],
    ['demo-bifrost', 'Bifröst', 64.7671, -21.551],
    ['demo-blonduos', 'Blönduós', 65.66, -20.2808],
  ];
  const checkpoints = checkpointsAt(route, stops.map(([id, name, latitude, longitude]) =>
    [id, name, projectOntoRoute(route, { latitude, longitude })!.routePositionMeters] as const));
  stops.forEach(([, , latitude, longitude], i) => Object.assign(checkpoints[i + 1]!, { latitude, longitude }));
  return { route, checkpoints };
}

/** A straight north-going route of `km` kilometres from 64° N, 20° W. */
export function straightRoute(km: number): JourneyRoute {
  const degrees = km / 111.195;
  return routeOf([{ latitude: 64, longitude: -20 }, { latitude: 64 + degrees, longitude: -20 }], km * 1000);
}

export function attribution(
  startKm: number, endKm: number, roadNumber: string | null, roadSection: string | null,
  classification: RoadSectionAttribution['classification'] = 'matched', sourceSegmentIds: string[] = [],
): RoadSectionAttribution {
  return { routeStartMeters: startKm * 1000, routeEndMeters: endKm * 1000, roadNumber, roadSection, classification, sourceSegmentIds };
}
