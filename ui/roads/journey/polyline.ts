// Encoded polylines as Valhalla writes them: latitude first, 6 decimals.

import type { RoutePoint } from './model';

/** The points of an encoded polyline; throws on a truncated or foreign text. */
export function decodePolyline(encoded: string, precision = 6): RoutePoint[] {
  const factor = 10 ** precision;
  const points: RoutePoint[] = [];
  let index = 0;
  let latitude = 0;
  let longitude = 0;
  const next = (): number => {
    let result = 0;
    let shift = 0;
    for (;;) {
      if (index >= encoded.length) throw new Error('Encoded polyline ends inside a value.');
      const byte = encoded.charCodeAt(index++) - 63;
      if (byte < 0 || byte > 63) throw new Error('Encoded polyline holds a character outside its alphabet.');
      result |= (byte & 0x1f) << shift;
      shift += 5;
      if (byte < 0x20) break;
      if (shift > 30) throw new Error('Encoded polyline value is too long.');
    }
    return result & 1 ? ~(result >> 1) : result >> 1;
  };
  while (index < encoded.length) {
    latitude += next();
    longitude += next();
    points.push({ latitude: latitude / factor, longitude: longitude / factor });
  }
  return points;
}
