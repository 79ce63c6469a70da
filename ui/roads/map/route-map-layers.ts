// The route line and the verified closed segments as MapLibre sources and
// layers; visibility mode draws a brighter route.
import type { Map as MapLibreMap } from 'maplibre-gl';
import type { VerifiedClosedLine } from './closure-verification';

export const ROUTE_SOURCE = 'frelka-route';
export const ROUTE_GLOW = 'frelka-route-glow';
export const ROUTE_LINE = 'frelka-route-line';
export const UNKNOWN_SOURCE = 'frelka-route-unknown';
export const UNKNOWN_LINE = 'frelka-route-unknown-line';
export const CLOSED_SOURCE = 'frelka-official-closed-segments';
export const CLOSED_OUTLINE = 'frelka-official-closed-outline';
export const CLOSED_LINE = 'frelka-official-closed-line';

const byZoom = (stops: readonly [number, number][]): unknown => ['interpolate', ['linear'], ['zoom'], ...stops.flat()];

export function addRoute(map: MapLibreMap, positions: readonly (readonly [number, number])[], visibility: boolean): void {
  map.addSource(ROUTE_SOURCE, {
    type: 'geojson',
    data: { type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: positions.map((p) => [p[0], p[1]]) } },
  });
  const round = { 'line-cap': 'round', 'line-join': 'round' } as const;
  map.addLayer({
    id: ROUTE_GLOW, type: 'line', source: ROUTE_SOURCE, layout: round,
    paint: visibility
      ? { 'line-color': '#FFFFFF', 'line-width': byZoom([[4, 12], [8, 14], [12, 16], [16, 20]]) as number }
      : { 'line-color': '#061522', 'line-width': 9, 'line-opacity': 0.7 },
  });
  map.addLayer({
    id: ROUTE_LINE, type: 'line', source: ROUTE_SOURCE,
    paint: visibility
      ? { 'line-color': '#39FF14', 'line-width': byZoom([[4, 8], [8, 10], [12, 12], [16, 16]]) as number }
      : { 'line-color': '#63d7ff', 'line-width': 4, 'line-opacity': 0.95 },
  });
}

/** The stretches without road data, grey over the route line. */
export function addUnknownStretches(map: MapLibreMap, lines: readonly (readonly (readonly [number, number])[])[], visibility: boolean): void {
  map.addSource(UNKNOWN_SOURCE, {
    type: 'geojson',
    data: {
      type: 'FeatureCollection',
      features: lines.map((line) => ({ type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: line.map((p) => [p[0], p[1]]) } })),
    },
  });
  map.addLayer({
    id: UNKNOWN_LINE, type: 'line', source: UNKNOWN_SOURCE, layout: { 'line-cap': 'butt', 'line-join': 'round' },
    paint: { 'line-color': '#9aa6b2', 'line-width': visibility ? (byZoom([[4, 8], [8, 10], [12, 12], [16, 16]]) as number) : 4, 'line-opacity': 1 },
  });
}

export function addClosedSegments(map: MapLibreMap, lines: readonly VerifiedClosedLine[], visibility: boolean): void {
  map.addSource(CLOSED_SOURCE, {
    type: 'geojson',
    data: {
      type: 'FeatureCollection',
      features: lines.map((line) => ({
        type: 'Feature',
        properties: { roadNumber: line.roadNumber, roadSection: line.roadSection, status: line.status, recordedAt: line.recordedAt, exportedAt: line.exportedAt },
        geometry: { type: 'LineString', coordinates: line.line.map((p) => [p[0], p[1]]) },
      })),
    },
  });
  map.addLayer({
    id: CLOSED_OUTLINE, type: 'line', source: CLOSED_SOURCE, layout: { 'line-cap': 'round', 'line-join': 'round' },
    paint: visibility
      ? { 'line-color': '#071426', 'line-width': 9, 'line-opacity': 1 }
      : { 'line-color': '#061522', 'line-width': 11, 'line-opacity': 0.95 },
  });
  map.addLayer({ id: CLOSED_LINE, type: 'line', source: CLOSED_SOURCE, paint: { 'line-color': '#ff5454', 'line-width': 6, 'line-opacity': 1 } });
}

/** Removes the layers and sources that exist, layers first. */
export function removeDrawn(map: MapLibreMap): void {
  for (const layer of [CLOSED_LINE, CLOSED_OUTLINE, UNKNOWN_LINE, ROUTE_LINE, ROUTE_GLOW]) if (map.getLayer(layer)) map.removeLayer(layer);
  for (const source of [CLOSED_SOURCE, UNKNOWN_SOURCE, ROUTE_SOURCE]) if (map.getSource(source)) map.removeSource(source);
}
