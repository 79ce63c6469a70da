// Distances on the route: the geometry check, haversine lengths and the
// projection of a position onto the route's polyline.

import type { RoutePoint } from './model';

export const EARTH_RADIUS_METERS = 6_371_000;

const RAD = Math.PI / 180;

export function haversineMeters(a: RoutePoint, b: RoutePoint): number {
  const dLat = (b.latitude - a.latitude) * RAD;
  const dLon = (b.longitude - a.longitude) * RAD;
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(a.latitude * RAD) * Math.cos(b.latitude * RAD) * Math.sin(dLon / 2) ** 2;
  return 2 * EARTH_RADIUS_METERS * Math.asin(Math.min(1, Math.sqrt(h)));
}

export interface GeometryIssue {
  readonly code: 'insufficient-points' | 'invalid-coordinate' | 'zero-length-route';
  readonly message: string;
}

/** The first fault of a route's points, or null for a usable geometry. */
export function checkRouteGeometry(points: readonly RoutePoint[]): GeometryIssue | null {
  if (points.length < 2) {
    return { code: 'insufficient-points', message: `Route geometry requires at least 2 points, received ${points.length}.` };
  }
  for (const [i, p] of points.entries()) {
    if (!Number.isFinite(p.latitude) || !Number.isFinite(p.longitude)) {
      return { code: 'invalid-coordinate', message: `Point ${i} has a non-finite coordinate.` };
    }
    if (p.latitude < -90 || p.latitude > 90) {
      return { code: 'invalid-coordinate', message: `Point ${i} latitude ${p.latitude} is outside the valid -90..90 range.` };
    }
    if (p.longitude < -180 || p.longitude > 180) {
      return { code: 'invalid-coordinate', message: `Point ${i} longitude ${p.longitude} is outside the valid -180..180 range.` };
    }
  }
  if (polylineLengthMeters(points) === 0) {
    return { code: 'zero-length-route', message: 'Route geometry has zero effective length (every point coincides).' };
  }
  return null;
}

export function polylineLengthMeters(points: readonly RoutePoint[]): number {
  let total = 0;
  for (let i = 1; i < points.length; i += 1) total += haversineMeters(points[i - 1]!, points[i]!);
  return total;
}

export interface RouteProjection {
  readonly routePositionMeters: number;
  readonly straightLineDistanceMeters: number;
  readonly segmentIndex: number;
  readonly segmentFraction: number;
}

/**
 * Precomputed planar and cumulative lengths of one route, so that projecting
 * many candidates costs one pass over the segments each.
 */
export class RouteProjector {
  private readonly xs: Float64Array;
  private readonly ys: Float64Array;
  private readonly cumulative: Float64Array;
  private readonly scale: number;
  private readonly cosLat: number;

  constructor(
    private readonly points: readonly RoutePoint[],
    totalDistanceMeters: number,
  ) {
    if (points.length < 2) {
      throw new Error('projectJourneyCheckpointCandidateOntoRoute requires an already-validated route geometry with >= 2 points.');
    }
    const meanLatitude = points.reduce((sum, p) => sum + p.latitude, 0) / points.length;
    this.cosLat = Math.cos(meanLatitude * RAD);
    this.xs = new Float64Array(points.length);
    this.ys = new Float64Array(points.length);
    this.cumulative = new Float64Array(points.length);
    points.forEach((p, i) => {
      this.xs[i] = this.x(p.longitude);
      this.ys[i] = this.y(p.latitude);
      if (i > 0) this.cumulative[i] = this.cumulative[i - 1]! + haversineMeters(points[i - 1]!, p);
    });
    const length = this.cumulative[points.length - 1]!;
    this.scale = length > 0 ? totalDistanceMeters / length : 0;
  }

  private x(longitude: number): number {
    return longitude * RAD * EARTH_RADIUS_METERS * this.cosLat;
  }

  private y(latitude: number): number {
    return latitude * RAD * EARTH_RADIUS_METERS;
  }

  project(position: { readonly latitude: number; readonly longitude: number }): RouteProjection {
    const px = this.x(position.longitude);
    const py = this.y(position.latitude);
    let best = { distance: Infinity, index: 0, fraction: 0 };
    for (let i = 0; i + 1 < this.points.length; i += 1) {
      const ax = this.xs[i]!;
      const ay = this.ys[i]!;
      const dx = this.xs[i + 1]! - ax;
      const dy = this.ys[i + 1]! - ay;
      const lengthSquared = dx * dx + dy * dy;
      const fraction = lengthSquared > 0 ? Math.min(1, Math.max(0, ((px - ax) * dx + (py - ay) * dy) / lengthSquared)) : 0;
      const distance = Math.hypot(px - (ax + fraction * dx), py - (ay + fraction * dy));
      // A later segment must be strictly closer to win.
      if (distance < best.distance) best = { distance, index: i, fraction };
    }
    const along = this.cumulative[best.index]! + best.fraction * (this.cumulative[best.index + 1]! - this.cumulative[best.index]!);
    return {
      routePositionMeters: along * this.scale,
      straightLineDistanceMeters: best.distance,
      segmentIndex: best.index,
      segmentFraction: best.fraction,
    };
  }
}

export function projectJourneyCheckpointCandidateOntoRoute(
  route: { readonly geometry: { readonly points: readonly RoutePoint[] }; readonly totalDistanceMeters: number },
  position: { readonly latitude: number; readonly longitude: number },
): RouteProjection {
  return new RouteProjector(route.geometry.points, route.totalDistanceMeters).project(position);
}
