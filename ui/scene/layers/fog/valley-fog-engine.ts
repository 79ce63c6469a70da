import { clamp01 } from '../../../core/helpers';
import { fold360 } from '../../scene-math';
import type { SceneFrame } from '../../scene-frame';
import type { PerformanceLevel, SceneState } from '../../scene-state';

export type FogLifecyclePhase = 'forming' | 'morning' | 'lifting' | 'settled';
export type TerrainDepth = 'far' | 'mid' | 'near';

interface ValleyBandShape {
  id: string;
  depth: TerrainDepth;
  bottom: (s: number) => number;
  height: (a: number) => number;
  width: number;
  left: number;
  blurPixels: number;
  valleyCenter: number;
  valleyWidth: number;
  ridgeSuppression: number;
}

export const VALLEY_BANDS: readonly ValleyBandShape[] = [
  { id: 'rear-valley', depth: 'far', bottom: (s) => 21 + 9 * s, height: (a) => 17 + 14 * a, width: 78, left: -7, blurPixels: 19, valleyCenter: 42, valleyWidth: 52, ridgeSuppression: 0.68 },
  { id: 'central-valley', depth: 'mid', bottom: (s) => 8 + 7 * s, height: (a) => 24 + 18 * a, width: 92, left: 12, blurPixels: 25, valleyCenter: 52, valleyWidth: 64, ridgeSuppression: 0.54 },
  { id: 'near-valley', depth: 'near', bottom: (s) => -6 + 5 * s, height: (a) => 31 + 20 * a, width: 82, left: 48, blurPixels: 31, valleyCenter: 61, valleyWidth: 74, ridgeSuppression: 0.38 },
];

export interface ComposedBand {
  id: string;
  depth: TerrainDepth;
  left: number;
  bottom: number;
  width: number;
  height: number;
  opacity: number;
  blurPixels: number;
  drift: number;
  lift: number;
  scale: number;
  valleyCenter: number;
  valleyWidth: number;
  ridgeSuppression: number;
}

export interface FogComposition {
  density: number;
  visibilityReduction: number;
  layerCount: number;
  color: string;
  phase: FogLifecyclePhase;
  factor: number;
  layerOpacity: number;
  bands: ComposedBand[];
}

export function fogLifecycle(dayProgress: number, humidity: number, spread: number): { phase: FogLifecyclePhase; factor: number } {
  const t = ((dayProgress % 1) + 1) % 1;
  const saturation = clamp01(1 - Math.max(0, spread) / 6);
  const m = clamp01(0.58 * humidity + 0.42 * saturation);
  if (t < 0.08 || t >= 0.9) return { phase: 'forming', factor: clamp01(0.62 + 0.38 * m) };
  if (t < 0.22) return { phase: 'morning', factor: clamp01(0.78 + 0.18 * m + 0.12 * (1 - Math.abs(t - 0.15) / 0.07)) };
  if (t < 0.42) return { phase: 'lifting', factor: clamp01(1 - ((t - 0.22) / 0.2) * (0.72 - 0.34 * m)) };
  return { phase: 'settled', factor: clamp01(0.2 + 0.38 * m) };
}

/** The morning valley fog: drift from the wind, a slow wobble, bands by density. */
export class ValleyFogEngine {
  performanceLevel: PerformanceLevel = 'balanced';
  driftPercent = 0;
  driftVelocity = 0;
  elapsedTimeSeconds = 0;

  update(frame: SceneFrame, state: SceneState): void {
    if (this.performanceLevel === 'low') return;
    const delta = Math.max(0, frame.deltaTimeSeconds);
    const density = clamp01(state.atmosphere.fog.density);
    const wind = Math.max(0, state.weather.windSpeedMetersPerSecond);
    const sign = fold360(state.weather.windDirectionDegrees) < 180 ? 1 : -1;
    const target = (0.032 + Math.min(wind, 20) * 0.012) * density * sign;
    const k = 1 - Math.exp(-0.85 * delta);
    this.driftVelocity += (target - this.driftVelocity) * k;
    this.driftPercent += this.driftVelocity * delta;
    if (Math.abs(this.driftPercent) > 140) this.driftPercent %= 140;
    this.elapsedTimeSeconds += delta;
  }

  compose(state: SceneState): FogComposition {
    const fog = state.atmosphere.fog;
    const weather = state.weather;
    const { phase, factor } = fogLifecycle(state.time.dayProgress, weather.humidity, weather.temperatureCelsius - weather.dewPointCelsius);
    const r = fog.density;
    const vr = clamp01(fog.visibilityReduction);
    const d = r * factor;
    const count = d >= 0.5 || vr >= 0.55 ? 3 : Math.min(3, Math.max(1, fog.layerCount));
    const s = clamp01(fog.baseHeight);
    const a = clamp01(fog.layerHeight);
    const bands = VALLEY_BANDS.slice(0, count).map((band, f): ComposedBand => {
      const y = f / Math.max(1, count - 1);
      const wobble = this.performanceLevel === 'low' ? 0 : Math.sin(this.elapsedTimeSeconds * (0.12 + 0.035 * y) + 1.8 * f);
      const amplitude = 0.018 + 0.014 * y;
      const ridge = 1 - 0.18 * band.ridgeSuppression;
      const liftBias = phase === 'lifting' ? 0.08 * y : 0;
      return {
        id: band.id,
        depth: band.depth,
        left: band.left,
        bottom: band.bottom(s),
        width: band.width,
        height: band.height(a),
        opacity: clamp01((d * (0.48 + 0.16 * f) + vr * 0.12 * factor + wobble * amplitude) * ridge),
        blurPixels: band.blurPixels,
        drift: this.driftPercent * (0.34 + 0.31 * f),
        lift: wobble * (0.18 + 0.24 * y) - liftBias * (1 - factor),
        scale: 1 + wobble * (0.006 + 0.008 * y),
        valleyCenter: band.valleyCenter,
        valleyWidth: band.valleyWidth,
        ridgeSuppression: band.ridgeSuppression,
      };
    });
    return {
      density: r,
      visibilityReduction: vr,
      layerCount: fog.layerCount,
      color: fog.color,
      phase,
      factor,
      layerOpacity: clamp01((0.82 * r + 0.18 * vr) * factor),
      bands,
    };
  }

  setPerformanceLevel(level: PerformanceLevel): void {
    this.performanceLevel = level;
  }

  reset(): void {
    this.performanceLevel = 'balanced';
    this.driftPercent = 0;
    this.driftVelocity = 0;
    this.elapsedTimeSeconds = 0;
  }
}
