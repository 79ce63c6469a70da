import type { WeatherCondition } from '../model';

/** One timed point of an IMO station forecast. */
export interface ImoForecastPoint {
  time: Date;
  /** Null when the point carries no temperature: such a point cannot stand for "now". */
  temperatureCelsius: number | null;
  windSpeedMetersPerSecond: number | null;
  /** Null for a missing direction; calm ("Logn") is 0 with a wind of 0. */
  windDirectionDegrees: number | null;
  /** Null for an empty or unknown weather word. */
  condition: WeatherCondition | null;
  /** Millimetres per hour. */
  precipitationIntensity: number | null;
  visibilityMeters: number | null;
  dewPointCelsius: number | null;
  humidity: number | null;
  cloudCover: number | null;
}

export interface ImoForecastParseResult {
  stationName: string | null;
  /** The number the answer itself carries, which names the station that answered. */
  stationId: string | null;
  /** Ascending by time, never empty. */
  points: ImoForecastPoint[];
}
