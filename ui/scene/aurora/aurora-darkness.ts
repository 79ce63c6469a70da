// Darkness for the aurora follows the sun at the location, not the clock: a
// bright June night in Reykjavík never gets the sun far below the horizon.
import { clamp01 } from '../../core/helpers';
import { sunElevationDegrees, type GeoPoint } from '../sun-times';

/** Degrees below the horizon at which the sky counts as fully dark (nautical dusk). */
const FULL_DARK_DEPRESSION = 12;

/** Darkness from which the sky counts as night for the aurora: the sun 6° down (civil dusk). */
export const NIGHT_DARKNESS = 0.5;

/** 0 with the sun at or above the horizon, rising to 1 when it is 12° below it. */
export function darknessAt(instant: Date, point: GeoPoint): number {
  return clamp01(-sunElevationDegrees(instant, point) / FULL_DARK_DEPRESSION);
}

export function isDarkAt(instant: Date, point: GeoPoint): boolean {
  return darknessAt(instant, point) >= NIGHT_DARKNESS;
}
