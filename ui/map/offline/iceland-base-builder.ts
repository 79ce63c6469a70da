// Builds the offline base map's data from Natural Earth's 1:10m country
// boundaries (the world-atlas package's TopoJSON): Iceland's land with
// coordinates rounded to about 10 m, which is finer than the source.
import { feature } from 'topojson-client';
import type { Feature, MultiPolygon, Polygon, Position } from 'geojson';
import type { IcelandBaseData } from './iceland-base-types';

/** The TopoJSON topology type, as the client library takes it. */
export type Topology = Parameters<typeof feature>[0];
type TopologyObject = Topology['objects'][string];

const ICELAND_ID = '352';
const DECIMALS = 4;

function round(value: number): number {
  const factor = 10 ** DECIMALS;
  return Math.round(value * factor) / factor;
}

/** A ring with rounded positions and no repeated neighbours; null when it collapses. */
export function roundRing(ring: readonly Position[]): Position[] | null {
  const out: Position[] = [];
  for (const position of ring) {
    const next: Position = [round(position[0]!), round(position[1]!)];
    const last = out[out.length - 1];
    if (last && last[0] === next[0] && last[1] === next[1]) continue;
    out.push(next);
  }
  if (out.length < 4) return null;
  const first = out[0]!;
  const last = out[out.length - 1]!;
  if (first[0] !== last[0] || first[1] !== last[1]) out.push([first[0]!, first[1]!]);
  return out;
}

function roundPolygon(rings: readonly Position[][]): Position[][] | null {
  const outer = roundRing(rings[0] ?? []);
  if (!outer) return null;
  const holes = rings.slice(1).map(roundRing).filter((ring): ring is Position[] => ring !== null);
  return [outer, ...holes];
}

export function buildIcelandBase(topology: Topology, source: string): IcelandBaseData {
  const countries: TopologyObject | undefined = topology.objects.countries;
  const geometries = countries && 'geometries' in countries ? countries.geometries : [];
  const geometry = geometries.find((candidate) => String(candidate.id) === ICELAND_ID);
  if (!geometry) throw new Error('Iceland is missing from the country boundaries.');
  const iceland = feature(topology, geometry) as Feature<Polygon | MultiPolygon>;
  const polygons = iceland.geometry.type === 'Polygon' ? [iceland.geometry.coordinates] : iceland.geometry.coordinates;
  const rounded = polygons.map(roundPolygon).filter((polygon): polygon is Position[][] => polygon !== null);
  return {
    source,
    land: {
      type: 'FeatureCollection',
      features: [{ type: 'Feature', properties: {}, geometry: { type: 'MultiPolygon', coordinates: rounded } }],
    },
  };
}
