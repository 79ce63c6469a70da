/** Condition words the scene understands. */
export type SceneCondition = 'clear' | 'partly-cloudy' | 'cloudy' | 'rain' | 'snow' | 'storm' | 'fog';

export const SCENE_CONDITIONS: readonly SceneCondition[] = [
  'clear',
  'partly-cloudy',
  'cloudy',
  'rain',
  'snow',
  'storm',
  'fog',
];

/** The weather record carried by the scene state and its weather event. */
export interface SceneWeather {
  condition: SceneCondition;
  temperatureCelsius: number;
  /** Never above the temperature. */
  dewPointCelsius: number;
  /** Relative humidity, fraction 0..1. */
  humidity: number;
  /** Fraction 0..1. */
  cloudCover: number;
  /** Millimetres per hour. */
  precipitationIntensity: number;
  windSpeedMetersPerSecond: number;
  /** Direction the wind blows from, 0..360. */
  windDirectionDegrees: number;
  visibilityMeters: number;
}

/** Weather of the scene before any provider has answered. */
export const DEFAULT_SCENE_WEATHER: Readonly<SceneWeather> = Object.freeze({
  condition: 'clear',
  temperatureCelsius: 10,
  dewPointCelsius: 6,
  humidity: 0.72,
  cloudCover: 0.65,
  precipitationIntensity: 0,
  windSpeedMetersPerSecond: 2,
  windDirectionDegrees: 180,
  visibilityMeters: 10000,
});

/** Name of the event dispatched on the scene element (it does not bubble). */
export const SCENE_WEATHER_CHANGE_EVENT = 'frelka:scene-weather-change';
