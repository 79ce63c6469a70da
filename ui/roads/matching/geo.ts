// Geometry on the sphere shared by the stages: haversine lengths, positions
// along a polyline, boxes and the route check.
import type { LonLat } from './attribution';
import { issue, type StageIssue } from './stage';

export type { LonLat };

export const EARTH_RADIUS_METERS = 6_371_000;
const METERS_PER_DEGREE = 111_320;
const RAD = Math.PI / 180;

export interface Box {
  readonly minLongitude: number;
  readonly minLatitude: number;
  readonly maxLongitude: number;
  readonly maxLatitude: number;
}

export function haversineMeters(a: LonLat, b: LonLat): number {
  const dLat = (b[1] - a[1]) * RAD;
  const dLon = (b[0] - a[0]) * RAD;
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(a[1] * RAD) * Math.cos(b[1] * RAD) * Math.sin(dLon / 2) ** 2;
  return 2 * EARTH_RADIUS_METERS * Math.asin(Math.min(1, Math.sqrt(h)));
}

/** Cumulative haversine distance at every point, starting at 0. */
export function cumulativeMeters(points: readonly LonLat[]): Float64Array {
  const out = new Float64Array(points.length);
  for (let i = 1; i < points.length; i += 1) out[i] = out[i - 1]! + haversineMeters(points[i - 1]!, points[i]!);
  return out;
}

/** The point at `distance` along the line (clamped to its ends). */
export function interpolateAt(points: readonly LonLat[], cumulative: Float64Array, distance: number): LonLat {
  const total = cumulative[cumulative.length - 1] ?? 0;
  const d = Math.min(Math.max(distance, 0), total);
  let lo = 0;
  let hi = points.length - 1;
  // The first segment whose start and end enclose d.
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (cumulative[mid]! < d) lo = mid;
    else hi = mid;
  }
  const start = cumulative[lo]!;
  const length = cumulative[hi]! - start;
  const a = points[lo]!;
  if (length <= 0) return a;
  const b = points[hi]!;
  const t = (d - start) / length;
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
}

/** The stretch [start, end]: its interpolated ends and every point strictly between. */
export function stretchOf(points: readonly LonLat[], cumulative: Float64Array, start: number, end: number): LonLat[] {
  const out: LonLat[] = [interpolateAt(points, cumulative, start)];
  for (let i = 0; i < points.length; i += 1) {
    const at = cumulative[i]!;
    if (at > start && at < end) out.push(points[i]!);
  }
  out.push(interpolateAt(points, cumulative, end));
  return out;
}

export function boundsOf(points: readonly LonLat[]): Box {
  let minLongitude = Infinity;
  let minLatitude = Infinity;
  let maxLongitude = -Infinity;
  let maxLatitude = -Infinity;
  for (const [lon, lat] of points) {
    if (lon < minLongitude) minLongitude = lon;
    if (lon > maxLongitude) maxLongitude = lon;
    if (lat < minLatitude) minLatitude = lat;
    if (lat > maxLatitude) maxLatitude = lat;
  }
  return { minLongitude, minLatitude, maxLongitude, maxLatitude };
}

export function widenBox(box: Box, marginMeters: number): Box {
  const dLat = marginMeters / METERS_PER_DEGREE;
  const cos = Math.cos(((box.minLatitude + box.maxLatitude) / 2) * RAD);
  const dLon = cos > 0 ? marginMeters / (METERS_PER_DEGREE * cos) : marginMeters / METERS_PER_DEGREE;
  return {
    minLongitude: box.minLongitude - dLon,
    minLatitude: box.minLatitude - dLat,
    maxLongitude: box.maxLongitude + dLon,
    maxLatitude: box.maxLatitude + dLat,
  };
}

/** The route check: null when the line is usable, else its one issue. */
export function checkRoute(points: readonly LonLat[]): StageIssue | null {
  if (points.length < 2) {
    return issue('insufficient-points', 'error', `Route geometry requires at least 2 points, received ${points.length}.`);
  }
  for (let i = 0; i < points.length; i += 1) {
    const [lon, lat] = points[i]!;
    if (!Number.isFinite(lon) || !Number.isFinite(lat)) return issue('invalid-coordinate', 'error', `Point ${i} has a non-finite coordinate.`);
    if (lat < -90 || lat > 90) return issue('invalid-coordinate', 'error', `Point ${i} latitude ${lat} is outside the valid -90..90 range.`);
    if (lon < -180 || lon > 180) return issue('invalid-coordinate', 'error', `Point ${i} longitude ${lon} is outside the valid -180..180 range.`);
  }
  let length = 0;
  for (let i = 1; i < points.length && length === 0; i += 1) length += haversineMeters(points[i - 1]!, points[i]!);
  if (length === 0) return issue('zero-length-route', 'error', 'Route has zero effective length (every point coincides).');
  return null;
}

/** A local plane around an origin, in metres. */
export class LocalPlane {
  private readonly cosLat: number;
  constructor(readonly originLongitude: number, readonly originLatitude: number) {
    this.cosLat = Math.cos(originLatitude * RAD);
  }

  static around(box: Box): LocalPlane {
    return new LocalPlane((box.minLongitude + box.maxLongitude) / 2, (box.minLatitude + box.maxLatitude) / 2);
  }

  /** Flat [x0, y0, x1, y1, …]. */
  project(points: readonly LonLat[]): Float64Array {
    const out = new Float64Array(points.length * 2);
    for (let i = 0; i < points.length; i += 1) {
      out[2 * i] = (points[i]![0] - this.originLongitude) * RAD * this.cosLat * EARTH_RADIUS_METERS;
      out[2 * i + 1] = (points[i]![1] - this.originLatitude) * RAD * EARTH_RADIUS_METERS;
    }
    return out;
  }
}
