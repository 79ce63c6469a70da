// Matching a journey route to the road network's sections.
import { RoadGeometryTransport } from '../../core/transport';
import type { AttributionSource } from './attribution';
import { CachedAttributionResolver } from './cache';
import { ArcgisRoadGeometrySource } from './road-geometry-query';
import { RoadSectionAttributionResolver } from './resolver';

export type { AttributionResult, AttributionSource, CorridorCandidate, RoadGeometrySegment, RoadSectionAttribution } from './attribution';
export { CachedAttributionResolver } from './cache';
export { RoadSectionAttributionResolver } from './resolver';

export interface AttributionSourceOptions {
  readonly transport?: RoadGeometryTransport;
}

/** The cached resolver every live journey provider shares. */
export function createAttributionSource(options: AttributionSourceOptions = {}): AttributionSource {
  const transport = options.transport ?? new RoadGeometryTransport();
  return new CachedAttributionResolver(new RoadSectionAttributionResolver(new ArcgisRoadGeometrySource(transport)));
}
