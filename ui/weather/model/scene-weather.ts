import { clamp01 } from '../../core/helpers';
import { finiteOrNull } from './numbers';
import { SCENE_NEUTRAL } from './scene-neutral';
import type { SceneWeather, WeatherSnapshot } from './types';

/** The scene's weather from a snapshot; values the source did not send take neutral ones. */
export function toSceneWeather(snapshot: WeatherSnapshot): SceneWeather {
  const temperature = finiteOrNull(snapshot.temperatureCelsius) ?? 0;
  const dewPoint = finiteOrNull(snapshot.dewPointCelsius) ?? temperature - SCENE_NEUTRAL.dewPointBelowTemperatureCelsius;
  const direction = finiteOrNull(snapshot.windDirectionDegrees) ?? 0;
  return {
    condition: snapshot.condition ?? SCENE_NEUTRAL.condition,
    temperatureCelsius: temperature,
    dewPointCelsius: Math.min(dewPoint, temperature),
    humidity: clamp01(finiteOrNull(snapshot.humidity) ?? SCENE_NEUTRAL.humidity),
    cloudCover: clamp01(finiteOrNull(snapshot.cloudCover) ?? SCENE_NEUTRAL.cloudCover),
    precipitationIntensity: Math.max(0, finiteOrNull(snapshot.precipitationIntensity) ?? 0),
    windSpeedMetersPerSecond: Math.max(0, finiteOrNull(snapshot.windSpeedMetersPerSecond) ?? 0),
    // "+ 0" turns -0 into 0.
    windDirectionDegrees: (((direction % 360) + 360) % 360) + 0,
    visibilityMeters: Math.max(0, finiteOrNull(snapshot.visibilityMeters) ?? SCENE_NEUTRAL.visibilityMeters),
  };
}
