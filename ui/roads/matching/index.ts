// Matching a journey route to the road network's sections.
import type { RoadGeometryTransport } from '../../core/transport';
import type { AttributionSource } from './attribution';

export type { AttributionResult, AttributionSource, CorridorCandidate, RoadGeometrySegment, RoadSectionAttribution } from './attribution';

export interface AttributionSourceOptions {
  readonly transport?: RoadGeometryTransport;
}

/** The cached resolver every live journey provider shares. */
export function createAttributionSource(_options: AttributionSourceOptions = {}): AttributionSource {
  // First version: nothing is matched yet, so every consumer treats the route as unknown.
  return { resolve: async () => ({ status: 'failed', attributions: [] }) };
}
