import { clamp01 } from '../core/helpers';
import { finiteOrNull } from './numbers';
import type { SceneWeather, WeatherSnapshot } from './types';

/** The scene's weather from a snapshot; non-finite values take the scene's defaults. */
export function toSceneWeather(snapshot: WeatherSnapshot): SceneWeather {
  const temperature = finiteOrNull(snapshot.temperatureCelsius) ?? 0;
  const dewPoint = finiteOrNull(snapshot.dewPointCelsius) ?? temperature;
  const direction = finiteOrNull(snapshot.windDirectionDegrees) ?? 0;
  return {
    condition: snapshot.condition,
    temperatureCelsius: temperature,
    dewPointCelsius: Math.min(dewPoint, temperature),
    humidity: clamp01(finiteOrNull(snapshot.humidity) ?? 0),
    cloudCover: clamp01(finiteOrNull(snapshot.cloudCover) ?? 0),
    precipitationIntensity: Math.max(0, finiteOrNull(snapshot.precipitationIntensity) ?? 0),
    windSpeedMetersPerSecond: Math.max(0, finiteOrNull(snapshot.windSpeedMetersPerSecond) ?? 0),
    // "+ 0" turns -0 into 0.
    windDirectionDegrees: (((direction % 360) + 360) % 360) + 0,
    visibilityMeters: Math.max(0, finiteOrNull(snapshot.visibilityMeters) ?? 10000),
  };
}
