// The small functions scoring and sequence resolution share.
import { clamp01 } from '../../core/helpers';
import type { ScoreCurve } from './settings';

/** 1 at or below the full-score bound, 0 at or above the zero-score bound, linear between. */
export function curve(value: number, c: ScoreCurve): number {
  if (value <= c.fullScoreAtOrBelow) return 1;
  if (value >= c.zeroScoreAtOrAbove) return 0;
  return clamp01(1 - (value - c.fullScoreAtOrBelow) / (c.zeroScoreAtOrAbove - c.fullScoreAtOrBelow));
}

export function weightedMean(pairs: readonly (readonly [value: number, weight: number])[]): number {
  let sum = 0;
  let weights = 0;
  for (const [value, weight] of pairs) {
    sum += value * weight;
    weights += weight;
  }
  return weights > 0 ? clamp01(sum / weights) : 0;
}

/** The weighted mean of three values, without building lists (the search calls it in its inner loop). */
export function weightedMean3(a: number, wa: number, b: number, wb: number, c: number, wc: number): number {
  const weights = wa + wb + wc;
  return weights > 0 ? clamp01((a * wa + b * wb + c * wc) / weights) : 0;
}

export function harmonicMean(a: number, b: number): number {
  return a <= 0 || b <= 0 ? 0 : clamp01((2 * a * b) / (a + b));
}

export const validCurve = (c: ScoreCurve): boolean =>
  Number.isFinite(c.fullScoreAtOrBelow) && Number.isFinite(c.zeroScoreAtOrAbove) && c.zeroScoreAtOrAbove > c.fullScoreAtOrBelow;

export const validWeights = (values: readonly number[]): boolean => values.every((v) => Number.isFinite(v) && v >= 0);
export const positiveSum = (values: readonly number[]): boolean => values.reduce((a, b) => a + b, 0) > 0;
