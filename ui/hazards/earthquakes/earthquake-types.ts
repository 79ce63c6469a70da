// Records and constants of the earthquake card and its map.
import { DAY_MS } from '../../core/time';

export const EARTHQUAKE_PROVIDER_ID = 'imo-earthquakes';
export const EARTHQUAKE_WINDOW_MS = DAY_MS;
export const EARTHQUAKE_MINIMUM_MAGNITUDE = 0;
/** Inside the application window only events of M ≥ 1.0 are counted. */
export const NATIVE_COUNT_THRESHOLD = 1;
export const EARTHQUAKE_TIMEOUT_MS = 15_000;
export const EARTHQUAKE_REFRESH_MS = 1_800_000;
export const RECENT_EVENT_COUNT = 5;
export const EARTHQUAKE_TIMEOUT_MESSAGE = 'Jarðskjálftaþjónusta svaraði ekki innan 15 sekúndna.';

export type EarthquakeLevel = 'ok' | 'caution' | 'warning' | 'danger';

export interface EarthquakeEvent {
  magnitude: number;
  region: string | null;
  occurredAt: Date;
  latitude: number;
  longitude: number;
  depthKm: number | null;
}

export interface EarthquakeSnapshot {
  providerId: typeof EARTHQUAKE_PROVIDER_ID;
  generatedAt: Date;
  /** The magnitude from which events are counted (0 or 1). */
  countThreshold: number;
  count: number;
  largestMagnitude: number | null;
  largestRegion: string | null;
  level: EarthquakeLevel;
  /** Every valid event of the window, newest first, whatever its magnitude. */
  events: EarthquakeEvent[];
  /** The newest counted events. */
  recent: EarthquakeEvent[];
}

/** Activity level from the largest counted magnitude. */
export function earthquakeLevel(largest: number | null): EarthquakeLevel {
  if (largest === null) return 'ok';
  if (largest >= 5) return 'danger';
  if (largest >= 4) return 'warning';
  if (largest >= 3) return 'caution';
  return 'ok';
}

/** Marker and legend colour of a magnitude. */
export function magnitudeColour(magnitude: number): string {
  if (magnitude >= 4) return '#ff5d5d';
  if (magnitude >= 3) return '#ff9f43';
  if (magnitude >= 2) return '#ffd166';
  if (magnitude >= 1) return '#63d7ff';
  return '#c7d2de';
}
