// The offline base map: sea, Iceland's land and coastline from the embedded
// Natural Earth data. No glyphs and no network; place names are DOM labels.
import type { StyleSpecification } from 'maplibre-gl';
import type { IcelandBaseData } from './iceland-base-types';

export const OFFLINE_STYLE_NAME = 'frelka-offline-iceland';

export const OFFLINE_COLOURS = {
  sea: '#0c2a40',
  land: '#34493c',
  coast: '#9db9a9',
} as const;

export function offlineStyle(data: IcelandBaseData, attribution: string): StyleSpecification {
  return {
    version: 8,
    name: OFFLINE_STYLE_NAME,
    sources: {
      'frelka-base-land': { type: 'geojson', data: data.land, attribution, tolerance: 0.3 },
    },
    layers: [
      { id: 'frelka-base-sea', type: 'background', paint: { 'background-color': OFFLINE_COLOURS.sea } },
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
