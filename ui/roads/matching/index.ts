// Matching a journey route to the road network's sections.
import { RoadGeometryTransport } from '../../core/transport';
import type { AttributionSource } from './attribution';
import { CachedAttributionResolver } from './cache';
import { ArcgisRoadGeometrySource } from './road-geometry-query';
import { RoadSectionAttributionResolver } from './resolver';
import { WorkerAttributionSource } from './worker-source';

export type { AttributionResult, AttributionSource, CorridorCandidate, RoadGeometrySegment, RoadSectionAttribution } from './attribution';
export { CachedAttributionResolver } from './cache';
export { RoadSectionAttributionResolver } from './resolver';

export interface AttributionSourceOptions {
  readonly transport?: RoadGeometryTransport;
}

/** The cached resolver every live journey provider shares. */
export function createAttributionSource(options: AttributionSourceOptions = {}): AttributionSource {
  const transport = options.transport ?? new RoadGeometryTransport();
  // The stages are heavy for a long route: off the page's thread wherever a worker can run.
  const inner = typeof Worker === 'undefined' ? new RoadSectionAttributionResolver(new ArcgisRoadGeometrySource(transport)) : new WorkerAttributionSource(transport);
  return new CachedAttributionResolver(inner);
}
