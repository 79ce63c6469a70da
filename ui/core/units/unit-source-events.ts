// The records the presenters receive from the cards that render converted values.

export const FORECAST_UNIT_SOURCE_EVENT = 'frelka:forecast-unit-source';
export const NATIONAL_SUMMARY_UNIT_SOURCE_EVENT = 'frelka:national-summary-unit-source';
export const VEGAGERDIN_DISTANCE_SOURCE_EVENT = 'frelka:vegagerdin-distance-source';
export const SCENE_WEATHER_CHANGE_EVENT = 'frelka:scene-weather-change';

export interface ForecastUnitSource {
  hourly?: readonly { windSpeedMetersPerSecond: number; precipitationProbability: number | null }[];
  daily?: readonly {
    precipitationMillimeters: number;
    precipitationProbability: number | null;
    minimumTemperatureCelsius: number;
    maximumTemperatureCelsius: number;
  }[];
}

export interface NationalSummaryUnitSource {
  windiest?: { value: number } | null;
  wettest?: { value: number } | null;
}

export interface DistanceUnitSource {
  source: string;
  distanceKm: number | null;
}
