// When and how brightly the aurora ribbons show. The score is the outlook's
// own 0–100 scale: the ribbons need night and at least a "fair" outlook, and
// brighten from there to full at 100.

export const AURORA_VISIBLE_SCORE = 40;
/** A preview shows the ribbons at this score at least (intensity 0.6). */
export const AURORA_PREVIEW_SCORE = 70;
const LOWEST_INTENSITY = 0.2;

export type AuroraVisualReason = 'visible' | 'daylight' | 'score-below-threshold' | 'hidden';

export interface AuroraVisualInput {
  preview: boolean;
  /** `data-lighting-phase` of the master scene; null when absent. */
  lightingPhase: string | null;
  /** "preview" when the lighting phase was forced by the override. */
  lightingSource: string | null;
  /** `data-aurora-score` as written; null when absent. */
  score: string | null;
  /** The sun is well below the horizon at the location; null when the location is unknown. */
  sunDark: boolean | null;
  legacy: boolean;
  reducedMotion: boolean;
}

export interface AuroraVisualState {
  visible: boolean;
  reason: AuroraVisualReason;
  motion: 'drift' | 'static';
  phase: string;
  lightingPhase: string;
  /** The score the layer used; NaN when none was published. */
  score: number;
  liveScore: number;
  intensity: number;
  ribbonCount: 3 | 6;
}

function scoreOf(text: string | null): number {
  if (text === null || text.trim() === '') return Number.NaN;
  const value = Number(text);
  return Number.isFinite(value) ? value : Number.NaN;
}

export function auroraIntensity(score: number): number {
  if (!(score >= AURORA_VISIBLE_SCORE)) return 0;
  const rising = LOWEST_INTENSITY + ((1 - LOWEST_INTENSITY) * (score - AURORA_VISIBLE_SCORE)) / (100 - AURORA_VISIBLE_SCORE);
  return Math.round(100 * Math.min(1, rising)) / 100;
}

export function evaluateAuroraVisual(input: AuroraVisualInput): AuroraVisualState {
  const lightingPhase = input.lightingPhase ?? 'day';
  const liveScore = scoreOf(input.score);
  const score = input.preview ? Math.max(AURORA_PREVIEW_SCORE, Number.isNaN(liveScore) ? 0 : liveScore) : liveScore;
  // A forced phase is what the user asked to see; the clock's "night" must
  // also be dark at the location, which a June night in Iceland is not.
  const night = input.preview || (lightingPhase === 'night' && (input.lightingSource === 'preview' || input.sunDark !== false));
  const visible = night && score >= AURORA_VISIBLE_SCORE;
  let reason: AuroraVisualReason = 'visible';
  if (!visible) reason = !night ? 'daylight' : Number.isNaN(score) ? 'hidden' : 'score-below-threshold';
  return {
    visible,
    reason,
    motion: visible && !input.legacy && !input.reducedMotion ? 'drift' : 'static',
    phase: input.preview ? 'preview-night' : lightingPhase,
    lightingPhase,
    score,
    liveScore,
    intensity: visible ? auroraIntensity(score) : 0,
    ribbonCount: input.legacy ? 3 : 6,
  };
}
