// Records shared by the weather providers, the engines and the cards that show them.
import type { SceneCondition } from '../scene/scene-weather';

export type { SceneWeather } from '../scene/scene-weather';

/** The seven condition words, the same the scene understands. */
export type WeatherCondition = SceneCondition;

export interface WeatherLocation {
  id: string;
  name: string;
  latitude: number;
  longitude: number;
  elevationMeters?: number;
}

/** Current conditions as one provider reports them. */
export interface WeatherSnapshot {
  providerId: string;
  observedAt: Date;
  location: WeatherLocation;
  condition: WeatherCondition;
  temperatureCelsius: number;
  dewPointCelsius: number;
  /** Fraction 0..1. */
  humidity: number;
  /** Fraction 0..1. */
  cloudCover: number;
  /** Millimetres per hour. */
  precipitationIntensity: number;
  windSpeedMetersPerSecond: number;
  windGustMetersPerSecond?: number;
  /** Where the wind comes from. */
  windDirectionDegrees: number;
  visibilityMeters: number;
}

export interface HourlyForecastPoint {
  time: Date;
  condition: WeatherCondition;
  temperatureCelsius: number;
  precipitationMillimeters: number;
  /** Fraction 0..1, or null when the source has none. */
  precipitationProbability: number | null;
  cloudCover: number;
  windSpeedMetersPerSecond: number;
  windDirectionDegrees: number;
}

export interface DailyForecastPoint {
  /** An instant within the day. */
  date: Date;
  condition: WeatherCondition;
  minimumTemperatureCelsius: number;
  maximumTemperatureCelsius: number;
  precipitationMillimeters: number;
  precipitationProbability: number | null;
  maximumWindSpeedMetersPerSecond: number;
  sunrise: Date | null;
  sunset: Date | null;
}

export interface ForecastStation {
  id: string;
  name: string;
}

export interface Forecast {
  providerId: string;
  generatedAt: Date;
  location: WeatherLocation;
  sourceStation?: ForecastStation;
  hourly: HourlyForecastPoint[];
  daily: DailyForecastPoint[];
}

/** A forecast station as the locator and providers take it. */
export interface StationRecord {
  readonly id: string;
  readonly name: string;
  readonly code?: string;
  readonly latitude: number;
  readonly longitude: number;
}

/** What every provider call accepts; all optional. */
export interface ProviderOptions {
  latitude?: number;
  longitude?: number;
  locationId?: string;
  name?: string;
  station?: StationRecord;
  signal?: AbortSignal;
}

export interface CurrentWeatherProvider {
  readonly id: string;
  readonly name: string;
  getCurrentWeather(options?: ProviderOptions): Promise<WeatherSnapshot>;
}

export interface ForecastProvider {
  readonly id: string;
  readonly name: string;
  getForecast(options?: ProviderOptions): Promise<Forecast>;
}

