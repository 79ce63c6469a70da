import { clamp01 } from '../../core/helpers';
import type { AuroraOutlook } from './aurora-types';

export interface AuroraScoreInput {
  kpIndex: number;
  /** Percent 0..100. */
  cloudCover: number;
  /** 0..1. */
  darkness: number;
}

export interface AuroraScore {
  score: number;
  outlook: AuroraOutlook;
}

/** The lowest score of each outlook, best first. */
export const AURORA_OUTLOOK_THRESHOLDS: ReadonlyArray<readonly [AuroraOutlook, number]> = [
  ['excellent', 80],
  ['good', 60],
  ['fair', 40],
];

export function outlookOf(score: number): AuroraOutlook {
  return AURORA_OUTLOOK_THRESHOLDS.find(([, lowest]) => score >= lowest)?.[0] ?? 'weak';
}

export class AuroraScoreCalculator {
  calculate({ kpIndex, cloudCover, darkness }: AuroraScoreInput): AuroraScore {
    const kTerm = clamp01(kpIndex / 6);
    const clearSky = 1 - clamp01(cloudCover / 100);
    const dark = clamp01(darkness);
    // The epsilon keeps a sum the formula puts exactly on .5 (79.5) from
    // rounding down when floating point lands a hair under it.
    const score = Math.round(100 * (0.45 * kTerm + 0.3 * clearSky + 0.25 * dark) + 1e-9);
    return { score, outlook: outlookOf(score) };
  }
}
