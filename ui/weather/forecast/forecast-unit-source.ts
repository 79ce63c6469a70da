// The record the forecast panel publishes for its unit rewrites: the hours and
// days on show, in the order of their cards.
import { isRecord } from '../../core/helpers';

export const FORECAST_UNIT_SOURCE_EVENT = 'frelka:forecast-unit-source';

export interface ForecastUnitSource {
  hourly?: readonly {
    windSpeedMetersPerSecond: number | null;
    windGustMetersPerSecond?: number | null;
    precipitationMillimeters?: number | null;
    precipitationProbability: number | null;
  }[];
  daily?: readonly {
    precipitationMillimeters: number | null;
    precipitationProbability: number | null;
    minimumTemperatureCelsius: number;
    maximumTemperatureCelsius: number;
  }[];
}

export function readForecastUnitSource(detail: unknown): ForecastUnitSource | null {
  return isRecord(detail) ? (detail as ForecastUnitSource) : null;
}
