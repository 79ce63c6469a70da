// Whether an hour is night at a place: the sun's own position at that
// instant, so the answer is the place's and never the machine's clock.
import { sunElevationDegrees, type GeoPoint } from '../../scene/sun-times';

/** The sun's centre at sunrise and sunset: refraction and its radius included. */
const HORIZON_DEGREES = -0.833;

export function isNightAt(time: Date, place: GeoPoint | null | undefined): boolean {
  if (!place || !Number.isFinite(time.getTime())) return false;
  if (!Number.isFinite(place.latitude) || !Number.isFinite(place.longitude)) return false;
  return sunElevationDegrees(time, place) < HORIZON_DEGREES;
}
