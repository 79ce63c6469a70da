import { clamp01 } from '../core/helpers';
import type { SceneLighting, SceneState, SceneTime } from './scene-state';

export type SkyPhase = 'dawn' | 'day' | 'sunset' | 'twilight' | 'night';

/** Stepping order of the sky-phase button. */
export const SKY_PHASES: readonly SkyPhase[] = ['dawn', 'day', 'sunset', 'twilight', 'night'];

export interface SkyPhasePreset {
  phase: SkyPhase;
  dayProgress: number;
  isDay: boolean;
  lighting: Readonly<SceneLighting>;
}

function preset(
  phase: SkyPhase,
  dayProgress: number,
  isDay: boolean,
  skyBrightness: number,
  ambientLight: number,
  foregroundBrightness: number,
): SkyPhasePreset {
  return Object.freeze({
    phase,
    dayProgress,
    isDay,
    lighting: Object.freeze({ ambientLight, skyBrightness, foregroundBrightness }),
  });
}

export const SKY_PHASE_PRESETS: Readonly<Record<SkyPhase, SkyPhasePreset>> = Object.freeze({
  dawn: preset('dawn', 0.12, true, 0.64, 0.58, 0.52),
  day: preset('day', 0.5, true, 1, 1, 1),
  sunset: preset('sunset', 0.78, true, 0.72, 0.66, 0.58),
  twilight: preset('twilight', 0.88, false, 0.34, 0.38, 0.32),
  night: preset('night', 0.95, false, 0.08, 0.22, 0.18),
});

export function skyPhaseOf(time: Pick<SceneTime, 'dayProgress' | 'isDay'>): SkyPhase {
  const p = clamp01(Number.isFinite(time.dayProgress) ? time.dayProgress : 0.5);
  if (time.isDay) {
    if (p < 0.2) return 'dawn';
    if (p < 0.72) return 'day';
    if (p < 0.86) return 'sunset';
    return 'twilight';
  }
  return p < 0.08 || p >= 0.92 ? 'night' : 'twilight';
}

export function nextSkyPhase(phase: SkyPhase): SkyPhase {
  return SKY_PHASES[(SKY_PHASES.indexOf(phase) + 1) % SKY_PHASES.length] as SkyPhase;
}

/**
 * The state after one press of the sky-phase button. Time and light change;
 * the atmosphere is deliberately left as it was.
 */
export function stepSkyPhase(state: SceneState, now: Date = new Date()): SceneState {
  const next = SKY_PHASE_PRESETS[nextSkyPhase(skyPhaseOf(state.time))];
  const night = next.phase === 'night';
  return {
    ...state,
    time: { ...state.time, currentTime: now, isDay: next.isDay, dayProgress: next.dayProgress },
    lighting: { ...next.lighting },
    layers: { ...state.layers, stars: night, moon: night },
  };
}
