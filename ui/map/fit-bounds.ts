// Fitting a map to a set of positions with the feature's padding and maximum
// zoom, without animation. Positions are [longitude, latitude].
import type { FitBoundsOptions, LngLatBoundsLike } from 'maplibre-gl';

export type Position = readonly [number, number];

export type MapPadding = number | { readonly top: number; readonly right: number; readonly bottom: number; readonly left: number };

export interface FitOptions {
  readonly padding: MapPadding;
  readonly maxZoom: number;
}

function isPosition(position: Position): boolean {
  const [longitude, latitude] = position;
  return Number.isFinite(longitude) && Number.isFinite(latitude)
    && longitude >= -180 && longitude <= 180 && latitude >= -90 && latitude <= 90;
}

/** South-west and north-east corners of the valid positions; null when there are none. */
export function boundsOfPositions(positions: Iterable<Position>): [[number, number], [number, number]] | null {
  let west = Infinity;
  let south = Infinity;
  let east = -Infinity;
  let north = -Infinity;
  for (const position of positions) {
    if (!isPosition(position)) continue;
    west = Math.min(west, position[0]);
    east = Math.max(east, position[0]);
    south = Math.min(south, position[1]);
    north = Math.max(north, position[1]);
  }
  return west === Infinity ? null : [[west, south], [east, north]];
}

export interface FittableMap {
  fitBounds(bounds: LngLatBoundsLike, options?: FitBoundsOptions): unknown;
}

/** Fits the map to the positions; false (and the view unchanged) when none is valid. */
export function fitToPositions(map: FittableMap, positions: Iterable<Position>, options: FitOptions): boolean {
  const bounds = boundsOfPositions(positions);
  if (!bounds) return false;
  const padding = typeof options.padding === 'number' ? options.padding : { ...options.padding };
  map.fitBounds(bounds, { padding, maxZoom: options.maxZoom, animate: false });
  return true;
}
