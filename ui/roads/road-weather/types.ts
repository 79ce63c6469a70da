// Records of the road-weather data layer: catalogue stations, feed records,
// the stored station choice and how it was resolved.
import { HOUR_MS, MINUTE_MS } from '../../core/time';

export interface RoadWeatherStation {
  id: string;
  name: string;
  latitude: number;
  longitude: number;
  roadNumber: string | null;
  roadSection: string | null;
  elevationM: number | null;
  imoStationId: string | null;
  active: boolean;
}

export type TimeStatus = 'valid' | 'missing' | 'invalid';

export const MEASUREMENT_FIELDS = [
  'airTemperatureC',
  'roadTemperatureC',
  'windSpeedMs',
  'windGustMs',
  'humidityPercent',
  'windDirectionDeg',
  'dewPointC',
] as const;

export type MeasurementField = (typeof MEASUREMENT_FIELDS)[number];

/** The first five fields: a record with none of them says nothing about the road. */
export const PRIMARY_FIELDS: readonly MeasurementField[] = MEASUREMENT_FIELDS.slice(0, 5);

/** Plausible range of each field, both bounds included. */
export const FIELD_RANGES: Readonly<Record<MeasurementField, readonly [number, number]>> = {
  airTemperatureC: [-80, 60],
  roadTemperatureC: [-80, 80],
  windSpeedMs: [0, 100],
  windGustMs: [0, 100],
  humidityPercent: [0, 100],
  windDirectionDeg: [0, 360],
  dewPointC: [-100, 60],
};

export type SelectionIssue =
  | 'rejected-invalid-record'
  | 'newer-conflicting-records'
  | 'rejected-newer-invalid-record'
  | 'rejected-newer-unavailable-record';

export interface RoadWeatherObservation extends Record<MeasurementField, number | null> {
  observedAt: Date | null;
  rawObservedAt: string | null;
  timeStatus: TimeStatus;
  stationId: string;
  stationName: string;
  windDirectionText: string | null;
  traffic10Min: number | null;
  trafficTotal: number | null;
  statusText: string | null;
  measurementFingerprint?: string;
  qualityIssues: string[];
  selectionIssues?: SelectionIssue[];
  conflictingTimes?: string[];
  rejectedNewerTimes?: string[];
  unavailableNewerTimes?: string[];
}

export interface QualityPolicy {
  staleAfterMs: number;
  futureToleranceMs: number;
}

export const DEFAULT_QUALITY_POLICY: QualityPolicy = Object.freeze({ staleAfterMs: HOUR_MS, futureToleranceMs: 5 * MINUTE_MS });

export type MeasurementState = 'current' | 'stale' | 'untimed' | 'invalid' | 'unavailable';
export type FieldState = 'valid' | 'invalid' | 'unavailable';
export type TimeQuality = 'current' | 'stale' | 'untimed' | 'invalid';

export interface StationSelection {
  mode: 'automatic' | 'manual';
  manualStationId: string | null;
}

export const DEFAULT_SELECTION: StationSelection = Object.freeze({ mode: 'automatic', manualStationId: null });

export type ResolutionSource = 'automatic' | 'manual' | 'manual-missing';

export interface StationResolution {
  station: RoadWeatherStation | null;
  source: ResolutionSource;
  distanceKm: number | null;
}

export interface Origin {
  latitude: number;
  longitude: number;
}

export const UNKNOWN_STATION_ID = 'unknown';
export const UNKNOWN_STATION_NAME = 'Óþekkt Vegagerðarstöð';
