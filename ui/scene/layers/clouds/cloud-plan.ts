import { clamp, clamp01 } from '../../../core/helpers';
import { fold360 } from '../../scene-math';

export interface CloudCounts {
  cirrus: number;
  stratocumulus: number;
  stratus: number;
}

function massCount(cover: number, available: number): number {
  if (cover <= 0.04) return 0;
  return Math.min(available, Math.max(1, Math.ceil(cover * available)));
}

/** How many clouds of each kind a cover shows. */
export function cloudCountsFor(cover: number): CloudCounts {
  const c = clamp01(Number.isFinite(cover) ? cover : 0);
  return {
    cirrus: massCount(c, 6),
    stratocumulus: massCount(c, 3),
    stratus: c >= 0.9 ? 3 : c >= 0.78 ? 2 : c >= 0.65 ? 1 : 0,
  };
}

export interface LevelDrift {
  x: number;
  y: number;
  durationSeconds: number;
}

export interface CloudDrift extends LevelDrift {
  speed: number;
  direction: number;
  moving: boolean;
  simulation: boolean;
  cirrus: LevelDrift;
  mid: LevelDrift;
  low: LevelDrift;
}

/** The drift heads downwind, slower and shorter for the lower skies. */
export function cloudDriftFor(speed: number, direction: number, simulation: boolean): CloudDrift {
  const v = clamp(Number.isFinite(speed) ? speed : 0, 0, 30);
  const theta = fold360(Number.isFinite(direction) ? direction : 0);
  const heading = ((theta + 180) % 360) * (Math.PI / 180);
  const boost = simulation ? 2.4 : 1;
  const pace = simulation ? 0.28 : 1;
  const distance = (8 + 1.05 * v) * boost;
  const x = Math.sin(heading) * distance;
  const y = -Math.cos(heading) * distance * 0.35;
  const duration = simulation ? clamp((150 - 3.8 * v) * pace, 16, 42) : clamp((150 - 3.8 * v) * pace, 48, 150);
  const level = (sx: number, sy: number, st: number): LevelDrift => ({ x: x * sx, y: y * sy, durationSeconds: duration * st });
  return {
    x,
    y,
    durationSeconds: duration,
    speed: v,
    direction: theta,
    moving: v >= 0.3,
    simulation,
    cirrus: level(3.2, 1.8, 0.42),
    mid: level(2.05, 1.2, 0.65),
    low: level(1.05, 0.28, 0.95),
  };
}
