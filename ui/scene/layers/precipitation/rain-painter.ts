import { PrecipitationCanvas, type PaintRows } from './precipitation-canvas';
import type { PrecipitationIntensity, RainMotion } from './precipitation-plan';

export interface RainPicture {
  intensity: PrecipitationIntensity;
  /** Streaks stand where they are (legacy look, reduced motion): the same picture, still. */
  still: boolean;
  motion: RainMotion;
}

interface Streak {
  near: boolean;
  xFraction: number;
  phase: number;
  length: number;
  width: number;
  alpha: number;
  /** Which of the sheet's three angles the streak leans at. */
  angle: number;
}

/** Streaks drawn per sheet at each intensity, out of a fixed pool. */
const NEAR_STREAKS: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 130, moderate: 230, heavy: 340 };
const FAR_STREAKS: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 170, moderate: 290, heavy: 440 };
/** The sheets' opacity at each intensity (the sheets of the look, one canvas now). */
const NEAR_ALPHA: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 0.46, moderate: 0.82, heavy: 1 };
const FAR_ALPHA: Readonly<Record<PrecipitationIntensity, number>> = { off: 0, light: 0.3, moderate: 0.58, heavy: 0.9 };
const NEAR_COLOUR = 'rgb(214 230 246)';
const FAR_COLOUR = 'rgb(200 218 236)';
/** Past the painted rows a cut streak goes on this far, so its round cap falls outside the clip. */
const ROW_MARGIN = 3;
/** A streak falls the layer's height in this many of its sheet's periods. */
const FALL_PERIODS = 1.6;

/** Deterministic, so the picture is the same on every start. */
function pool(count: number, near: boolean): Streak[] {
  let seed = near ? 0x2f6b : 0x51c3;
  const next = (): number => {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    return seed / 0x7fffffff;
  };
  return Array.from({ length: count }, () => ({
    near,
    xFraction: next(),
    phase: next(),
    length: near ? 44 + next() * 30 : 26 + next() * 16,
    width: near ? (next() < 0.3 ? 2 : 1.5) : 1.1,
    alpha: near ? 0.32 + next() * 0.2 : 0.2 + next() * 0.12,
    angle: Math.floor(next() * 3),
  }));
}

const NEAR_POOL = pool(NEAR_STREAKS.heavy, true);
const FAR_POOL = pool(FAR_STREAKS.heavy, false);

/** Paints the rain's two sheets of slanted streaks on one canvas. */
export class RainPainter extends PrecipitationCanvas {
  private picture: RainPicture | null = null;

  constructor(host: HTMLElement, onPace?: (stepsPerSecond: number, bands: number) => void) {
    super(host, 'rain-canvas', onPace);
  }

  show(picture: RainPicture): void {
    this.picture = picture.intensity === 'off' ? null : picture;
    this.refresh(!picture.still);
  }

  protected get drawing(): boolean {
    return this.picture !== null;
  }

  protected paint(context: CanvasRenderingContext2D, seconds: number, rows: PaintRows): void {
    const picture = this.picture!;
    context.lineCap = 'round';
    this.sheet(context, picture, FAR_POOL, FAR_STREAKS[picture.intensity], seconds, rows);
    this.sheet(context, picture, NEAR_POOL, NEAR_STREAKS[picture.intensity], seconds, rows);
  }

  /** The first `count` streaks of a sheet's pool. */
  private sheet(context: CanvasRenderingContext2D, picture: RainPicture, streaks: readonly Streak[], count: number, seconds: number, rows: PaintRows): void {
    if (count === 0) return;
    const near = streaks[0]!.near;
    const { motion } = picture;
    // Near a, b, c then far a, b, c.
    const firstAngle = near ? 0 : 3;
    const period = (near ? motion.nearSeconds : motion.farSeconds) * FALL_PERIODS;
    const sheetAlpha = (near ? NEAR_ALPHA : FAR_ALPHA)[picture.intensity];
    const { width, height, scale } = this;
    context.strokeStyle = near ? NEAR_COLOUR : FAR_COLOUR;
    for (let index = 0; index < count; index += 1) {
      const streak = streaks[index]!;
      // A gradient angle of 90° is a vertical stripe; the streak leans by the rest.
      const lean = ((motion.angles[firstAngle + streak.angle]! - 90) * Math.PI) / 180;
      const dx = -Math.sin(lean);
      const dy = Math.cos(lean);
      const travel = height + streak.length * 2;
      const progress = picture.still ? streak.phase : (streak.phase + seconds / period) % 1;
      const y = progress * travel - streak.length;
      const fall = dy * streak.length;
      // Only the part of the streak within the rows (and a margin the clip
      // trims) is stroked: a stroke marks its whole bounds for repainting.
      const from = Math.max(0, (rows.top - ROW_MARGIN - y) / fall);
      const to = Math.min(1, (rows.bottom + ROW_MARGIN - y) / fall);
      if (from >= to) continue;
      // Columns wrap across the width as the lean carries them sideways.
      const x = (((streak.xFraction * width + (y * dx) / dy) % width) + width) % width;
      const run = dx * streak.length;
      context.globalAlpha = streak.alpha * sheetAlpha;
      context.lineWidth = streak.width * scale;
      context.beginPath();
      context.moveTo((x + run * from) * scale, (y + fall * from) * scale);
      context.lineTo((x + run * to) * scale, (y + fall * to) * scale);
      context.stroke();
    }
  }
}
