// What the road-weather card and the developer picker share with the scene
// and each other: the selection event, the unit-source event, the scene's
// requested position.

import type { Origin } from './types';

export const STATION_SELECTION_EVENT = 'frelka:vegagerdin-station-selection';
export const VEGAGERDIN_UNIT_SOURCE_EVENT = 'frelka:vegagerdin-unit-source';

/** The scene's requested position, when both coordinates are numbers. */
export function requestedOrigin(scene: HTMLElement): Origin | null {
  const read = (name: string): number => {
    const text = scene.getAttribute(name);
    return text === null || text.trim() === '' ? Number.NaN : Number(text);
  };
  const latitude = read('data-requested-latitude');
  const longitude = read('data-requested-longitude');
  return Number.isFinite(latitude) && Number.isFinite(longitude) ? { latitude, longitude } : null;
}
