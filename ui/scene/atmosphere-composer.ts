import { clamp01 } from '../core/helpers';
import type { SceneWeather } from './scene-weather';

/** Valley fog parameters derived from weather and time; consumed by the fog layer. */
export interface FogRecord {
  density: number;
  baseHeight: number;
  layerHeight: number;
  visibilityReduction: number;
  color: string;
  layerCount: 0 | 1 | 2;
}

export interface AtmosphereRecord {
  fog: FogRecord;
}

/** The part of the scene time the fog engine reads. */
export interface AtmosphereTime {
  dayProgress: number;
  isDay: boolean;
}

export const DAY_FOG_COLOR = 'rgba(218, 229, 235, 1)';
export const NIGHT_FOG_COLOR = 'rgba(119, 135, 154, 1)';

export function composeFog(weather: SceneWeather, time: AtmosphereTime): FogRecord {
  const humidityTerm = clamp01((weather.humidity - 0.72) / 0.28);
  const saturationTerm = 1 - clamp01(Math.max(0, weather.temperatureCelsius - weather.dewPointCelsius) / 6);
  const windTerm = clamp01(weather.windSpeedMetersPerSecond / 12);
  const visibilityTerm = 1 - clamp01(weather.visibilityMeters / 20000);
  const morningTerm = time.isDay ? clamp01(1 - Math.abs(time.dayProgress - 0.12) / 0.18) : 0.25;
  const density = clamp01(
    0.38 * humidityTerm + 0.32 * saturationTerm + 0.2 * visibilityTerm + 0.1 * morningTerm - 0.42 * windTerm,
  );
  return {
    density,
    baseHeight: 0.08 + (1 - density) * 0.1,
    layerHeight: 0.12 + density * 0.24,
    visibilityReduction: density * 0.72,
    color: time.isDay ? DAY_FOG_COLOR : NIGHT_FOG_COLOR,
    layerCount: density < 0.08 ? 0 : density < 0.45 ? 1 : 2,
  };
}

export class AtmosphereComposer {
  compose(weather: SceneWeather, time: AtmosphereTime): AtmosphereRecord {
    return { fog: composeFog(weather, time) };
  }
}

export const atmosphereComposer = new AtmosphereComposer();
