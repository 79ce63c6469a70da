// Choosing checkpoints for a live route from the catalogue: near the route,
// not at its ends, one per spot, and spaced at least 5 km apart unless both
// are marked to be kept.

import type { CatalogueCheckpointCandidate, CheckpointCandidate, CheckpointCandidateProvider, JourneyRoute } from './model';
import { LIVE_CHECKPOINT_CATALOGUE } from './live-catalogue';
import { checkRouteGeometry, haversineMeters, RouteProjector } from './route-geometry';

const BOX_MARGIN_METERS = 15_000;
const MAX_ROUTE_DISTANCE_METERS = 2_500;
const ENDPOINT_EXCLUSION_METERS = 1_000;
const DUPLICATE_RADIUS_METERS = 500;
const SPACING_METERS = 5_000;
const METERS_PER_DEGREE = 111_320;

interface Placed {
  readonly entry: CatalogueCheckpointCandidate;
  readonly position: number;
  readonly distance: number;
}

function withinBox(route: JourneyRoute): (entry: CatalogueCheckpointCandidate) => boolean {
  const points = route.geometry.points;
  const lats = points.map((p) => p.latitude);
  const lons = points.map((p) => p.longitude);
  const south = Math.min(...lats);
  const north = Math.max(...lats);
  const cos = Math.cos((((south + north) / 2) * Math.PI) / 180);
  const latMargin = BOX_MARGIN_METERS / METERS_PER_DEGREE;
  const lonMargin = BOX_MARGIN_METERS / (cos > 0 ? METERS_PER_DEGREE * cos : METERS_PER_DEGREE);
  const west = Math.min(...lons) - lonMargin;
  const east = Math.max(...lons) + lonMargin;
  return (entry) =>
    Number.isFinite(entry.latitude) &&
    Number.isFinite(entry.longitude) &&
    entry.latitude >= south - latMargin &&
    entry.latitude <= north + latMargin &&
    entry.longitude >= west &&
    entry.longitude <= east;
}

/** True when `a` is the better of two checkpoints too close together. */
function wins(a: Placed, b: Placed): boolean {
  if (a.entry.spacingPriority !== b.entry.spacingPriority) return a.entry.spacingPriority > b.entry.spacingPriority;
  if (a.distance !== b.distance) return a.distance < b.distance;
  if ((a.entry.kind === 'place') !== (b.entry.kind === 'place')) return a.entry.kind === 'place';
  return a.entry.id < b.entry.id;
}

export function selectLiveCheckpointCandidates(
  route: JourneyRoute,
  catalogue: readonly CatalogueCheckpointCandidate[] = LIVE_CHECKPOINT_CATALOGUE,
): CatalogueCheckpointCandidate[] {
  const points = route.geometry.points;
  if (points.length < 2 || checkRouteGeometry(points) !== null) return [];
  const projector = new RouteProjector(points, route.totalDistanceMeters);
  const inBox = withinBox(route);

  const kept: Placed[] = [];
  for (const entry of catalogue) {
    if (!inBox(entry)) continue;
    const projection = projector.project(entry);
    if (projection.straightLineDistanceMeters > MAX_ROUTE_DISTANCE_METERS) continue;
    if (haversineMeters(entry, route.origin) <= ENDPOINT_EXCLUSION_METERS) continue;
    if (haversineMeters(entry, route.destination) <= ENDPOINT_EXCLUSION_METERS) continue;
    const placed = { entry, position: projection.routePositionMeters, distance: projection.straightLineDistanceMeters };
    const twin = kept.findIndex((other) => haversineMeters(other.entry, entry) <= DUPLICATE_RADIUS_METERS);
    if (twin < 0) kept.push(placed);
    else if (placed.distance < kept[twin]!.distance) kept[twin] = placed;
  }

  // Array sort is stable: ties keep catalogue order.
  kept.sort((a, b) => a.position - b.position);
  const spaced: Placed[] = [];
  for (const placed of kept) {
    const last = spaced[spaced.length - 1];
    if (!last || placed.position - last.position >= SPACING_METERS) spaced.push(placed);
    else if (last.entry.preserveWithinSpacing && placed.entry.preserveWithinSpacing) spaced.push(placed);
    else if (wins(placed, last)) spaced[spaced.length - 1] = placed;
  }
  return spaced.map((p) => p.entry);
}

/** The live candidate provider: the catalogue's entries chosen for each route. */
export class LiveCheckpointCandidateProvider implements CheckpointCandidateProvider {
  constructor(private readonly catalogue: readonly CatalogueCheckpointCandidate[] = LIVE_CHECKPOINT_CATALOGUE) {}

  candidatesFor(route: JourneyRoute): readonly CheckpointCandidate[] {
    return selectLiveCheckpointCandidates(route, this.catalogue).map(({ id, type, name, latitude, longitude }) => ({ id, type, name, latitude, longitude }));
  }
}
