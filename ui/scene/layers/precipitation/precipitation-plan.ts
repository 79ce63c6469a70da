import { clamp, clamp01 } from '../../../core/helpers';
import { fold360 } from '../../scene-math';

export type PrecipitationKind = 'rain' | 'snow';
export type PrecipitationIntensity = 'off' | 'light' | 'moderate' | 'heavy';
export type PrecipitationSource = 'preview' | 'simulation' | 'live';
export type PrecipitationTransition = 'instant' | 'crossfade-in' | 'crossfade-out';

/** What a precipitation layer reads from the scene element, already parsed. */
export interface PrecipitationInputs {
  /** A valid preview of this layer (a rate for rain, an intensity for snow), or null. */
  previewRate: number | null;
  previewIntensity: PrecipitationIntensity | null;
  sceneRate: number | null;
  weatherRate: number | null;
  sceneTemperature: number | null;
  weatherTemperature: number | null;
  windSpeed: number | null;
  windDirection: number | null;
  /** `data-scene-precipitation-mode`, or null when absent. */
  sceneMode: string | null;
  /** This layer's and the other layer's plan switch attributes. */
  plan: string | null;
  otherPlan: string | null;
  sceneTransition: string | null;
  providerMode: string | null;
  legacy: boolean;
  reducedMotion: boolean;
}

export interface PrecipitationPlan {
  kind: PrecipitationKind;
  intensity: PrecipitationIntensity;
  rawRate: number;
  effectiveRate: number;
  share: number;
  temperature: number;
  windSpeed: number;
  windDirection: number;
  planned: boolean;
  source: PrecipitationSource;
  transition: PrecipitationTransition;
}

export const RAIN_OPACITY: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 0.34, moderate: 0.48, heavy: 0.78 };
export const SNOW_FLAKES: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 120, moderate: 280, heavy: 760 };
export const LEGACY_FLAKE_CAP = 56;

export const INTENSITIES: readonly PrecipitationIntensity[] = ['off', 'light', 'moderate', 'heavy'];

/**
 * The part of the precipitation that falls as this kind. The two shares add
 * up to 1, so whatever one layer does not show, the other does.
 */
export function shareOf(kind: PrecipitationKind, temperature: number): number {
  return kind === 'rain' ? clamp01((temperature + 2) / 4) : clamp01((2 - temperature) / 4);
}

export function intensityForRate(rate: number): PrecipitationIntensity {
  if (rate < 0.1) return 'off';
  if (rate < 0.5) return 'light';
  if (rate < 3) return 'moderate';
  return 'heavy';
}

/**
 * Decides what one precipitation layer shows. A scene in this layer's mode
 * shows its share; a scene in the other kind's mode hands this layer the
 * share the other cannot show (rain at −3 °C falls as snow, wet snow at 3 °C
 * as rain, sleet as both), so precipitation never vanishes while planned.
 */
export function planPrecipitation(kind: PrecipitationKind, input: PrecipitationInputs): PrecipitationPlan {
  const other: PrecipitationKind = kind === 'rain' ? 'snow' : 'rain';
  const raw = Math.max(0, input.previewRate ?? input.sceneRate ?? input.weatherRate ?? 0);
  const temperature = input.sceneTemperature ?? input.weatherTemperature ?? 10;
  const windSpeed = Math.max(0, input.windSpeed ?? 0);
  const windDirection = fold360(input.windDirection ?? 0);
  const share = shareOf(kind, temperature);
  const effectiveRate = raw * share;
  const planned = input.plan !== 'inactive';
  const preview = input.previewRate !== null || input.previewIntensity !== null;

  let carries: boolean;
  if (preview) carries = true;
  else if (input.sceneMode === kind || input.sceneMode === null) carries = planned;
  else if (input.sceneMode === other) carries = input.otherPlan !== 'inactive';
  else carries = false;

  let intensity: PrecipitationIntensity;
  if (input.previewIntensity !== null) intensity = input.previewIntensity;
  else intensity = carries ? intensityForRate(effectiveRate) : 'off';

  let transition: PrecipitationTransition = 'instant';
  if (!preview && !input.legacy && !input.reducedMotion && input.sceneTransition === 'crossfade') {
    if (planned) transition = 'crossfade-in';
    // A layer that keeps showing its share stays as it is.
    else if (intensity === 'off') transition = 'crossfade-out';
  }

  const source: PrecipitationSource = preview ? 'preview' : input.providerMode === 'simulation' ? 'simulation' : 'live';
  return { kind, intensity, rawRate: raw, effectiveRate, share, temperature, windSpeed, windDirection, planned, source, transition };
}

export function flakeCap(intensity: PrecipitationIntensity, legacy: boolean): number {
  if (legacy) return LEGACY_FLAKE_CAP;
  return intensity === 'heavy' ? 760 : 500;
}

export interface RainMotion {
  /** Near a, b, c then far a, b, c, in degrees. */
  angles: [number, number, number, number, number, number];
  nearSeconds: number;
  farSeconds: number;
}

export function rainMotion(windSpeed: number, windDirection: number): RainMotion {
  const angle = 108 + Math.sin((windDirection * Math.PI) / 180) * Math.min(windSpeed / 18, 1) * 14;
  const speed = clamp(windSpeed / 8, 0.75, 1.65);
  return {
    angles: [angle - 2, angle + 3, angle - 6, angle - 1, angle + 4, angle - 5],
    nearSeconds: 0.9 / speed,
    farSeconds: 1.42 / speed,
  };
}

export interface SnowMotion {
  strength: number;
  windOffsetPixels: number;
  speedFactor: number;
}

export function snowMotion(windSpeed: number, windDirection: number): SnowMotion {
  const strength = clamp01(windSpeed / 22);
  return {
    strength,
    windOffsetPixels: Math.sin((windDirection * Math.PI) / 180) * strength * 138,
    speedFactor: clamp(0.72 + windSpeed / 18, 0.72, 2.05),
  };
}
