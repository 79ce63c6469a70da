// What matching a route to the road network hands to the rest of the journey:
// a gap-free partition of the route into road-section attributions.

import type { JourneyRoute } from '../journey/model';

export type StageStatus = 'complete' | 'partial' | 'failed';

export type LonLat = readonly [longitude: number, latitude: number];

/** One accepted feature of the road-network geometry service. */
export interface RoadGeometrySegment {
  readonly sourceId: string;
  readonly nrvegur: string;
  readonly nrkafli: string;
  readonly geometry:
    | { readonly type: 'LineString'; readonly coordinates: readonly LonLat[] }
    | { readonly type: 'MultiLineString'; readonly coordinates: readonly (readonly LonLat[])[] };
  readonly roadName?: string;
  readonly roadClass?: string;
  readonly roadType?: string;
  readonly roadPart?: string;
  readonly roadPartNumber?: string;
  readonly direction?: string;
  /** IDVEGEIGANDI, the road's owner, read for vehicle suitability. */
  readonly roadOwner?: string;
}

export interface CorridorCandidate {
  readonly sourceSegment: RoadGeometrySegment;
  readonly discoveredInChunks: readonly number[];
}

export interface RoadSectionAttribution {
  /** In the journey route's own distance scale. */
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly roadNumber: string | null;
  readonly roadSection: string | null;
  readonly classification: 'matched' | 'unresolved' | 'unmatched';
  readonly sourceSegmentIds: readonly string[];
}

export type AttributionResult =
  | { readonly status: 'failed'; readonly attributions: readonly RoadSectionAttribution[] }
  | {
      readonly status: 'complete' | 'partial';
      readonly attributions: readonly RoadSectionAttribution[];
      /** The corridor candidates the attributions name (by `sourceSegmentIds`), with their segment metadata. */
      readonly candidates: readonly CorridorCandidate[];
    };

/** Matches a route once; the road conditions, closures and both verdicts share it. */
export interface AttributionSource {
  resolve(route: JourneyRoute, signal?: AbortSignal): Promise<AttributionResult>;
}
