// The offline base map: sea with a graticule, Iceland's land, shallows and
// coastline from the embedded Natural Earth data. No glyphs and no network;
// place names are DOM labels.
import type { FeatureCollection, LineString } from 'geojson';
import type { StyleSpecification } from 'maplibre-gl';
import type { IcelandBaseData } from './iceland-base-types';

export const OFFLINE_STYLE_NAME = 'frelka-offline-iceland';

export const OFFLINE_COLOURS = {
  sea: '#0c2a40',
  land: '#34493c',
  coast: '#9db9a9',
  shore: '#15405c',
  graticule: '#1d4663',
} as const;

/** Parallels every degree and meridians every two degrees around Iceland, for orientation. */
export function graticule(): FeatureCollection<LineString> {
  const lines: Array<Array<[number, number]>> = [];
  for (let latitude = 56; latitude <= 74; latitude += 1) lines.push([[-46, latitude], [10, latitude]]);
  for (let longitude = -46; longitude <= 10; longitude += 2) lines.push([[longitude, 56], [longitude, 74]]);
  return {
    type: 'FeatureCollection',
    features: lines.map((coordinates) => ({ type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates } })),
  };
}

export function offlineStyle(data: IcelandBaseData, attribution: string): StyleSpecification {
  return {
    version: 8,
    name: OFFLINE_STYLE_NAME,
    sources: {
      'frelka-base-land': { type: 'geojson', data: data.land, attribution, tolerance: 0.3 },
      'frelka-base-graticule': { type: 'geojson', data: graticule() },
    },
    layers: [
      { id: 'frelka-base-sea', type: 'background', paint: { 'background-color': OFFLINE_COLOURS.sea } },
      {
        id: 'frelka-base-graticule',
        type: 'line',
        source: 'frelka-base-graticule',
        paint: { 'line-color': OFFLINE_COLOURS.graticule, 'line-width': 0.6, 'line-dasharray': [4, 4] },
      },
      // Shallow water along the coast, a soft wide line under the land.
      {
        id: 'frelka-base-shore',
        type: 'line',
        source: 'frelka-base-land',
        paint: {
          'line-color': OFFLINE_COLOURS.shore,
          'line-width': ['interpolate', ['linear'], ['zoom'], 4, 4, 9, 16],
          'line-blur': ['interpolate', ['linear'], ['zoom'], 4, 4, 9, 14],
        },
      },
      // No antialiasing outline: the coast line draws the edge, and one shader program fewer to compile.
      { id: 'frelka-base-land', type: 'fill', source: 'frelka-base-land', paint: { 'fill-color': OFFLINE_COLOURS.land, 'fill-antialias': false } },
      {
        id: 'frelka-base-coast',
        type: 'line',
        source: 'frelka-base-land',
        paint: {
          'line-color': OFFLINE_COLOURS.coast,
          'line-width': ['interpolate', ['linear'], ['zoom'], 4, 0.6, 9, 1.6],
          'line-opacity': 0.8,
        },
      },
    ],
  };
}

/** Loads the embedded data (a chunk of its own, fetched with the first offline map). */
export async function loadOfflineStyle(attribution: string): Promise<StyleSpecification> {
  const { default: data } = await import('virtual:frelka-iceland-base');
  return offlineStyle(data, attribution);
}
