// Where a road-status record lies on the route. A section the route runs
// along in several separate parts is placed in each part, not only the first.

import type { JourneyRoute } from '../journey/model';
import type { RoadSectionAttribution } from '../matching/attribution';
import type { Confidence, GeoPosition } from './records';
import { projectOntoRoute } from './route-geometry';
import { GEOMETRY_PROXIMITY_TOLERANCE_METERS, GEOMETRY_WINDOW_METERS } from './settings';

export type PlacementMethod = 'domain-matched' | 'geometry-proximity' | 'domain-unresolved' | 'route-bounds-fallback';

export interface Placement {
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly confidence: Confidence;
  readonly method: PlacementMethod;
}

/** Attributions next to each other (within a metre) form one part. */
const TOUCHING_METERS = 1;

export function sameText(a: string | null, b: string | null): boolean {
  return a !== null && b !== null && a.trim() !== '' && a.trim() === b.trim();
}

/** The separate parts of the route matched to one road section, in route order. */
export function matchedParts(
  attributions: readonly RoadSectionAttribution[],
  roadNumber: string | null,
  roadSection: string | null,
): Array<{ start: number; end: number }> {
  const parts: Array<{ start: number; end: number }> = [];
  const matching = attributions
    .filter((a) => a.classification === 'matched' && sameText(a.roadNumber, roadNumber) && sameText(a.roadSection, roadSection))
    .sort((a, b) => a.routeStartMeters - b.routeStartMeters);
  for (const a of matching) {
    const last = parts[parts.length - 1];
    if (last && a.routeStartMeters - last.end <= TOUCHING_METERS) last.end = Math.max(last.end, a.routeEndMeters);
    else parts.push({ start: a.routeStartMeters, end: a.routeEndMeters });
  }
  return parts;
}

export interface PlaceableRecord {
  readonly roadNumber: string | null;
  readonly roadSection: string | null;
  readonly location: GeoPosition | null;
}

/** A window on either side of a position within the proximity tolerance of the route, or null. */
export function windowNear(route: JourneyRoute, location: GeoPosition | null): { start: number; end: number } | null {
  if (location === null) return null;
  const projection = projectOntoRoute(route, location);
  if (projection === null || projection.straightLineDistanceMeters > GEOMETRY_PROXIMITY_TOLERANCE_METERS) return null;
  const position = projection.routePositionMeters;
  return {
    start: Math.max(0, position - GEOMETRY_WINDOW_METERS),
    end: Math.min(route.totalDistanceMeters, position + GEOMETRY_WINDOW_METERS),
  };
}

export function placeRoadRecord(
  record: PlaceableRecord,
  route: JourneyRoute,
  attributions: readonly RoadSectionAttribution[],
): Placement[] {
  const parts = matchedParts(attributions, record.roadNumber, record.roadSection);
  if (parts.length > 0) {
    return parts.map((p) => ({ routeStartMeters: p.start, routeEndMeters: p.end, confidence: 'confirmed', method: 'domain-matched' }));
  }
  const near = windowNear(route, record.location);
  if (near) return [{ routeStartMeters: near.start, routeEndMeters: near.end, confidence: 'probable', method: 'geometry-proximity' }];
  const unresolved = attributions.find((a) => a.classification === 'unresolved' && record.roadNumber !== null && sameText(a.roadNumber, record.roadNumber));
  if (unresolved) {
    return [{ routeStartMeters: unresolved.routeStartMeters, routeEndMeters: unresolved.routeEndMeters, confidence: 'possible', method: 'domain-unresolved' }];
  }
  return [{ routeStartMeters: 0, routeEndMeters: route.totalDistanceMeters, confidence: 'possible', method: 'route-bounds-fallback' }];
}
