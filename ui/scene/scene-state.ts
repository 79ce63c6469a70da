import { atmosphereComposer, type AtmosphereRecord } from './atmosphere-composer';
import { DEFAULT_SCENE_WEATHER, type SceneWeather } from './scene-weather';
import { sceneTimeAt, REYKJAVIK, type SceneTimeOptions } from './scene-time';
import { SKY_PHASE_PRESETS, skyPhaseOf } from './sky-phase';
import type { GeoPoint } from './sun-times';

export type PerformanceLevel = 'high' | 'balanced' | 'low';

export const PERFORMANCE_LEVELS: readonly PerformanceLevel[] = ['high', 'balanced', 'low'];

export interface SceneTime {
  currentTime: Date;
  /** Fraction of the day, 0..1. */
  dayProgress: number;
  isDay: boolean;
  sunrise: Date | null;
  sunset: Date | null;
}

export interface SceneLighting {
  ambientLight: number;
  skyBrightness: number;
  foregroundBrightness: number;
}

export interface SceneLayerSwitches {
  sky: boolean;
  stars: boolean;
  moon: boolean;
  sun: boolean;
  clouds: boolean;
  precipitation: boolean;
  aurora: boolean;
  mountains: boolean;
  foreground: boolean;
  /** Enables the solar shading layer; the only switch anything reads. */
  lighting: boolean;
}

export interface SceneState {
  time: SceneTime;
  weather: SceneWeather;
  atmosphere: AtmosphereRecord;
  lighting: SceneLighting;
  layers: SceneLayerSwitches;
  performanceLevel: PerformanceLevel;
}

export interface InitialStateOptions extends SceneTimeOptions {
  now?: Date;
  location?: GeoPoint;
}

/**
 * The state the scene starts in (and returns to on reset). Its time comes from
 * the sun at the location, so a scene opened at night starts in the night
 * phase, with that phase's light, rather than in a fixed "day".
 */
export function createInitialSceneState(options: InitialStateOptions = {}): SceneState {
  const time = sceneTimeAt(options.now ?? new Date(), options.location ?? REYKJAVIK, options);
  const preset = SKY_PHASE_PRESETS[skyPhaseOf(time)];
  const weather = { ...DEFAULT_SCENE_WEATHER };
  const night = preset.phase === 'night';
  return {
    time,
    weather,
    atmosphere: atmosphereComposer.compose(weather, time),
    lighting: { ...preset.lighting },
    layers: {
      sky: true,
      stars: night,
      moon: night,
      sun: true,
      clouds: true,
      precipitation: false,
      aurora: false,
      mountains: true,
      foreground: true,
      lighting: true,
    },
    performanceLevel: 'balanced',
  };
}
