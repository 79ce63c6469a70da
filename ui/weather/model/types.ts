// Records shared by the weather providers, the engines and the cards that show them.
import type { SceneCondition } from '../../scene/scene-weather';

export type { SceneWeather } from '../../scene/scene-weather';

/** The seven condition words, the same the scene understands. */
export type WeatherCondition = SceneCondition;

export interface WeatherLocation {
  id: string;
  name: string;
  latitude: number;
  longitude: number;
  elevationMeters?: number;
}

/**
 * Current conditions as one provider reports them. A null is a value the source
 * did not send: cards show it as missing, the scene takes a neutral value.
 */
export interface WeatherSnapshot {
  providerId: string;
  observedAt: Date;
  location: WeatherLocation;
  /** Null when the source's weather word was empty or unknown. */
  condition: WeatherCondition | null;
  temperatureCelsius: number;
  dewPointCelsius: number | null;
  /** Fraction 0..1. */
  humidity: number | null;
  /** Fraction 0..1. */
  cloudCover: number | null;
  /** Millimetres per hour. */
  precipitationIntensity: number | null;
  windSpeedMetersPerSecond: number | null;
  windGustMetersPerSecond?: number;
  /** Where the wind comes from. */
  windDirectionDegrees: number | null;
  visibilityMeters: number | null;
  /** The forecast station that answered, with its distance from the place asked for. */
  sourceStation?: ForecastStation;
}

/** Nulls are values the source did not send. */
export interface HourlyForecastPoint {
  time: Date;
  condition: WeatherCondition | null;
  temperatureCelsius: number;
  precipitationMillimeters: number | null;
  /** Fraction 0..1, or null when the source has none. */
  precipitationProbability: number | null;
  cloudCover: number | null;
  windSpeedMetersPerSecond: number | null;
  windDirectionDegrees: number | null;
  /** The strongest gust of the hour, where a source sent one. */
  windGustMetersPerSecond?: number | null;
}

export interface DailyForecastPoint {
  /** An instant within the day. */
  date: Date;
  condition: WeatherCondition | null;
  minimumTemperatureCelsius: number;
  maximumTemperatureCelsius: number;
  precipitationMillimeters: number | null;
  precipitationProbability: number | null;
  maximumWindSpeedMetersPerSecond: number | null;
  sunrise: Date | null;
  sunset: Date | null;
}

export interface ForecastStation {
  id: string;
  name: string;
  /** From the place asked for, when the station was picked as the nearest. */
  distanceKm?: number | null;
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
  /**
   * Called once with the completed snapshot when a provider answered before a
   * slow supplement came: the card shows the reading at once and fills in later.
   */
  onSupplement?: (snapshot: WeatherSnapshot) => void;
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

