// Small builders the matching tests share.
import type { JourneyRoute } from '../journey/model';
import type { LonLat, RoadGeometrySegment } from './attribution';
import type { RoadGeometryFetcher, RoadGeometrySource } from './road-geometry-query';

export const METERS_PER_DEGREE_LATITUDE = (Math.PI / 180) * 6_371_000;

/** A straight line along a parallel, from `fromLon` eastwards for `meters`, every `step` metres, `north` metres off it. */
export function alongParallel(latitude: number, fromLon: number, meters: number, step = 100, north = 0): LonLat[] {
  const perLon = METERS_PER_DEGREE_LATITUDE * Math.cos((latitude * Math.PI) / 180);
  const out: LonLat[] = [];
  for (let d = 0; d <= meters + 1e-9; d += step) out.push([fromLon + d / perLon, latitude + north / METERS_PER_DEGREE_LATITUDE]);
  return out;
}

export function segment(id: number, coordinates: LonLat[], road = '1', section = 'a0', extra: Partial<RoadGeometrySegment> = {}): RoadGeometrySegment {
  return { sourceId: `objectid:${id}`, nrvegur: road, nrkafli: section, geometry: { type: 'LineString', coordinates }, ...extra };
}

/** A geometry source answering every box with the segments that have a point inside it. */
export function staticSource(segments: RoadGeometrySegment[], fail?: (index: number) => boolean): RoadGeometrySource & { calls: number } {
  const source = {
    calls: 0,
    async getRoadSegments(box: { minLongitude: number; minLatitude: number; maxLongitude: number; maxLatitude: number }) {
      const call = source.calls++;
      if (fail?.(call)) throw new Error('socket hang up');
      const inside = segments.filter((s) =>
        (s.geometry.type === 'LineString' ? [s.geometry.coordinates] : s.geometry.coordinates).some((path) =>
          path.some(([x, y]) => x >= box.minLongitude && x <= box.maxLongitude && y >= box.minLatitude && y <= box.maxLatitude),
        ),
      );
      return {
        source: 'arcgis' as const, status: 'complete' as const, fetchedAt: new Date(0).toISOString(),
        receivedFeatureCount: inside.length, acceptedFeatureCount: inside.length, rejectedFeatureCount: 0, warningCount: 0, issues: [], segments: inside,
      };
    },
  };
  return source;
}

export function journeyRoute(points: readonly LonLat[], totalDistanceMeters: number, id = 'journey-route:a->b'): JourneyRoute {
  const place = (p: LonLat, name: string) => ({ id: name, name, latitude: p[1], longitude: p[0] });
  return {
    id,
    origin: place(points[0]!, 'a'),
    destination: place(points[points.length - 1]!, 'b'),
    via: [],
    geometry: { points: points.map(([longitude, latitude]) => ({ longitude, latitude })) },
    totalDistanceMeters,
    estimatedDurationSeconds: 3600,
  };
}

/** A fetcher over a list of ArcGIS pages, recording the queries it was asked. */
export function pagedFetcher(answer: (query: URLSearchParams, call: number) => { status?: number; body: unknown }): RoadGeometryFetcher & { queries: URLSearchParams[] } {
  const queries: URLSearchParams[] = [];
  return {
    queries,
    async getJson(query: URLSearchParams) {
      queries.push(query);
      const { status = 200, body } = answer(query, queries.length - 1);
      return { status, body: typeof body === 'string' ? body : JSON.stringify(body) };
    },
  };
}
