// Distances on the route: haversine lengths, projecting a position onto the
// route and finding the stretch of the route that lies in or near a polygon.
// Route positions are in the route's own distance scale (`totalDistanceMeters`).

import type { JourneyRoute, RoutePoint } from '../journey/model';
import { checkRouteGeometry, haversineMeters, RouteProjector } from '../journey/route-geometry';
import type { GeoPosition } from './records';

const EARTH_RADIUS_METERS = 6_371_000;
const RADIANS = Math.PI / 180;

export { haversineMeters };

/** At least two finite points in range and a length above 0. */
export function isUsableGeometry(points: readonly RoutePoint[]): boolean {
  return checkRouteGeometry(points) === null;
}

function cumulativeMeters(points: readonly RoutePoint[]): number[] {
  const out = [0];
  for (let i = 1; i < points.length; i += 1) out.push(out[i - 1]! + haversineMeters(points[i - 1]!, points[i]!));
  return out;
}

export interface RouteProjection {
  readonly routePositionMeters: number;
  readonly straightLineDistanceMeters: number;
}

/** A plane around the route: x and y in metres, longitude scaled by the cosine of the mean latitude. */
function planeOf(points: readonly RoutePoint[]): (p: GeoPosition) => [number, number] {
  const meanLatitude = points.reduce((sum, p) => sum + p.latitude, 0) / points.length;
  const scale = Math.cos(meanLatitude * RADIANS);
  return (p) => [p.longitude * RADIANS * EARTH_RADIUS_METERS * scale, p.latitude * RADIANS * EARTH_RADIUS_METERS];
}

/** Where a position lies along the route (the planner's own projection); null for a route without usable geometry. */
export function projectOntoRoute(route: JourneyRoute, position: GeoPosition): RouteProjection | null {
  const points = route.geometry.points;
  if (!isUsableGeometry(points)) return null;
  const { routePositionMeters, straightLineDistanceMeters } = new RouteProjector(points, route.totalDistanceMeters).project(position);
  return { routePositionMeters, straightLineDistanceMeters };
}

export type Polygon = ReadonlyArray<readonly [latitude: number, longitude: number]>;

function insidePolygon(x: number, y: number, ring: ReadonlyArray<[number, number]>): boolean {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i, i += 1) {
    const [xi, yi] = ring[i]!;
    const [xj, yj] = ring[j]!;
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

function distanceToRing(x: number, y: number, ring: ReadonlyArray<[number, number]>): number {
  let best = Infinity;
  for (let i = 1; i < ring.length; i += 1) {
    const [ax, ay] = ring[i - 1]!;
    const [bx, by] = ring[i]!;
    const dx = bx - ax;
    const dy = by - ay;
    const lengthSquared = dx * dx + dy * dy;
    const t = lengthSquared === 0 ? 0 : Math.min(1, Math.max(0, ((x - ax) * dx + (y - ay) * dy) / lengthSquared));
    best = Math.min(best, Math.hypot(x - (ax + t * dx), y - (ay + t * dy)));
  }
  return best;
}

/** Samples along the route no further apart than this, so a sparse route still meets a small polygon. */
const SAMPLE_STEP_METERS = 250;

/**
 * The stretch of the route inside or within `toleranceMeters` of any of the
 * polygons, from its first to its last such point; null when the route
 * stays clear of them all or has no usable geometry.
 */
export function stretchNearPolygons(
  route: JourneyRoute,
  polygons: readonly Polygon[],
  toleranceMeters: number,
): { start: number; end: number } | null {
  const points = route.geometry.points;
  if (polygons.length === 0 || !isUsableGeometry(points)) return null;
  const toPlane = planeOf(points);
  const rings = polygons.map((polygon) => polygon.map(([latitude, longitude]) => toPlane({ latitude, longitude })));
  const lengths = cumulativeMeters(points);
  const scale = route.totalDistanceMeters / lengths[lengths.length - 1]!;
  let start = Infinity;
  let end = -Infinity;
  const test = (x: number, y: number, along: number): void => {
    if (rings.some((ring) => insidePolygon(x, y, ring) || distanceToRing(x, y, ring) <= toleranceMeters)) {
      start = Math.min(start, along * scale);
      end = Math.max(end, along * scale);
    }
  };
  let [ax, ay] = toPlane(points[0]!);
  test(ax, ay, 0);
  for (let i = 1; i < points.length; i += 1) {
    const [bx, by] = toPlane(points[i]!);
    const length = lengths[i]! - lengths[i - 1]!;
    const steps = Math.max(1, Math.ceil(length / SAMPLE_STEP_METERS));
    for (let s = 1; s <= steps; s += 1) {
      const f = s / steps;
      test(ax + (bx - ax) * f, ay + (by - ay) * f, lengths[i - 1]! + length * f);
    }
    ax = bx;
    ay = by;
  }
  return Number.isFinite(start) ? { start, end } : null;
}
