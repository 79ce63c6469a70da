import { clamp01 } from '../core/helpers';

export interface SolarPosition {
  /** Degrees: -90 at day progress 0, +90 at 0.5. */
  altitude: number;
  azimuth: number;
  daylightFactor: number;
  goldenHour: boolean;
  blueHour: boolean;
}

/** The scene's stylised sun for a day progress (wrapped into 0..1 first). */
export function solarPosition(dayProgress: number): SolarPosition {
  const p = ((dayProgress % 1) + 1) % 1;
  const altitude = -Math.cos(2 * Math.PI * p) * 90;
  return {
    altitude,
    azimuth: (360 * p + 360) % 360,
    daylightFactor: clamp01((altitude + 6) / 18),
    goldenHour: altitude >= 0 && altitude <= 12,
    blueHour: altitude >= -6 && altitude < 0,
  };
}
