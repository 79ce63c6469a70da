import { fogLevelOf, type FogLevel } from '../../orchestrator/scene-plan';
import type { OrchestratorWeather } from '../../orchestrator/orchestrator-weather';

export type FogHeight = 'sea' | 'valleys' | 'mountains';
export type FogSource = 'preview' | 'scene' | 'weather' | 'scene-plan';
export type FogTransition = 'instant' | 'fade-in' | 'fade-out' | 'crossfade';

export const FOG_LEVELS: readonly FogLevel[] = ['none', 'light', 'moderate', 'dense'];

export const FOG_LEVEL_LOOK: Readonly<Record<FogLevel, { density: number; height: FogHeight }>> = {
  none: { density: 0, height: 'sea' },
  light: { density: 0.2, height: 'sea' },
  moderate: { density: 0.48, height: 'valleys' },
  dense: { density: 0.92, height: 'mountains' },
};

export interface WeatherFogInputs {
  preview: FogLevel | null;
  sceneLevel: FogLevel | null;
  /** `data-scene-plan-fog`; only "active" plans the layer. */
  plan: string | null;
  sceneTransition: string | null;
  /** The layer's own copy of the last weather. */
  weather: OrchestratorWeather;
  legacy: boolean;
  reducedMotion: boolean;
}

export interface WeatherFogPlan {
  level: FogLevel;
  density: number;
  height: FogHeight;
  visible: boolean;
  motion: 'drift' | 'static';
  transition: FogTransition;
  source: FogSource;
  planned: boolean;
}

export function planWeatherFog(input: WeatherFogInputs): WeatherFogPlan {
  const planned = input.plan === 'active';
  const weatherLevel = input.sceneLevel ?? fogLevelOf(input.weather);
  const level = input.preview ?? (planned ? weatherLevel : 'none');
  const { density, height } = FOG_LEVEL_LOOK[level];
  const visible = density > 0;
  const still = input.legacy || input.reducedMotion;
  const asked = input.sceneTransition;
  let transition: FogTransition = asked === 'fade-in' || asked === 'fade-out' || asked === 'crossfade' ? asked : 'instant';
  if (input.preview !== null || still) transition = 'instant';
  const source: FogSource =
    input.preview !== null ? 'preview' : planned && input.sceneLevel !== null ? 'scene' : planned ? 'weather' : 'scene-plan';
  return { level, density, height, visible, motion: visible && !still ? 'drift' : 'static', transition, source, planned };
}
