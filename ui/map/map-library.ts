// Loads MapLibre GL (script, worker and style sheet, assets of their own) the
// first time a map is opened. A failed load is forgotten so a later press can
// try again.
export type MapLibrary = typeof import('maplibre-gl');

let pending: Promise<MapLibrary> | null = null;

export function loadMapLibrary(): Promise<MapLibrary> {
  pending ??= import('./maplibre-gl').then(
    (runtime) => runtime.maplibre,
    (error: unknown) => {
      pending = null;
      throw error;
    },
  );
  return pending;
}
