import type { FeatureCollection, MultiPolygon, Polygon } from 'geojson';

/** What the offline base map carries, built from Natural Earth at build time. */
export interface IcelandBaseData {
  /** Land of Iceland and its islands. */
  readonly land: FeatureCollection<Polygon | MultiPolygon>;
  /** Name and version of the data package the geometry came from. */
  readonly source: string;
}
