/** Steps a second falling precipitation may take, fastest first. */
export const PACE_LADDER = [30, 24, 20, 15, 12, 10, 8, 6, 5] as const;

/**
 * Painting time falling precipitation may take in each second. Every step
 * repaints the whole scene where the canvas changed: a software painter
 * that needs 80 ms for the window would spend the whole second painting at
 * 12 steps, so it steps more slowly and keeps falling instead of freezing.
 */
export const PAINT_BUDGET_MILLISECONDS = 520;

/**
 * A step this much longer than a display frame holds up every other motion
 * of the page. Such a painter steps one horizontal band of the picture at a
 * time instead of all of it: a repaint costs about what its area costs, so
 * the page keeps its frame rate while the fall moves band by band.
 */
export const BAND_SPLIT_MILLISECONDS = 25;
/** A step that fits one display frame. */
export const BAND_JOIN_MILLISECONDS = 17.5;
export const MOST_BANDS = 8;
/**
 * Where a repaint costs the same whatever changed (a compositor that
 * redraws whole frames), bands only slow the picture: if halves do not take
 * a tenth off the slower steps of whole pictures, the painter goes back to
 * whole pictures for good. (Halves to quarters may save little where eighths
 * save much, so only the first split is judged.)
 */
export const SPLIT_SAVING = 0.9;

const SAMPLES_FOR_DECISION = 5;
const SAMPLES_KEPT = 9;
/** A gap this long is a paused or hidden page, not the cost of a step. */
const LONGEST_SAMPLE_MILLISECONDS = 1000;

/** The pace both precipitation painters last settled on: sleet steps once, and a new layer starts from it. */
let sharedPace: number = PACE_LADDER[0];
/** Bands the picture is stepped in, shared like the pace: sleet repaints one band a step. */
export interface BandState {
  bands: number;
  /** 1 once halves did not pay. */
  most: number;
  /** What the slower steps of whole pictures cost, until the first decision in halves. */
  slowBeforeSplit: number | null;
}

const WHOLE_PICTURES: BandState = { bands: 1, most: MOST_BANDS, slowBeforeSplit: null };
let sharedBands: BandState = WHOLE_PICTURES;

/** The band of the picture a step slot paints: bands in bit-reversed order, so no sweep runs down the window. */
export function bandOfSlot(slot: number, bands: number): number {
  let band = 0;
  for (let bit = 1, rest = slot % bands; bit < bands; bit <<= 1, rest >>= 1) band = (band << 1) | (rest & 1);
  return band;
}

/**
 * The bands after a decision: split while the slower steps are long, join
 * only once every step fitted one display frame (a band twice as tall would
 * otherwise split again at once), and undo halves that did not pay.
 */
export function nextBands(slowStepMilliseconds: number, longestStepMilliseconds: number, state: BandState): BandState {
  const { bands, most, slowBeforeSplit } = state;
  if (slowBeforeSplit !== null && slowStepMilliseconds > SPLIT_SAVING * slowBeforeSplit) {
    return { bands: bands / 2, most: bands / 2, slowBeforeSplit: null };
  }
  if (slowStepMilliseconds > BAND_SPLIT_MILLISECONDS && bands < most) {
    return { bands: bands * 2, most, slowBeforeSplit: bands === 1 ? slowStepMilliseconds : null };
  }
  if (longestStepMilliseconds <= BAND_JOIN_MILLISECONDS && bands > 1) return { bands: bands / 2, most, slowBeforeSplit: null };
  return slowBeforeSplit === null ? state : { bands, most, slowBeforeSplit: null };
}

export function pacedStepsPerSecond(medianStepMilliseconds: number): number {
  return PACE_LADDER.find((pace) => pace * medianStepMilliseconds <= PAINT_BUDGET_MILLISECONDS) ?? PACE_LADDER[PACE_LADDER.length - 1];
}

/**
 * Decides on which animation frames a painter steps. The frame after a step
 * arrives only once that step was painted, so its interval is what a step
 * costs here; the pace and the band count follow the last few.
 */
export class PrecipitationPace {
  private samples: number[] = [];
  private lastFrameAt: number | null = null;
  private lastSlot = Number.NaN;
  private steppedLastFrame = false;

  constructor(private readonly onPace: (stepsPerSecond: number, bands: number) => void = () => {}) {}

  get stepsPerSecond(): number {
    return sharedPace;
  }

  get bands(): number {
    return sharedBands.bands;
  }

  /** The band the step of the last frame paints, of `bands`. */
  get band(): number {
    return Number.isNaN(this.lastSlot) ? 0 : bandOfSlot(this.lastSlot, sharedBands.bands);
  }

  /** Per animation frame: whether the painter should draw a step now. */
  frame(timestamp: number): boolean {
    if (this.steppedLastFrame && this.lastFrameAt !== null) this.record(timestamp - this.lastFrameAt);
    this.lastFrameAt = timestamp;
    // Steps fall on fixed slots of the clock, so two painters step in the same frames.
    const slot = Math.floor(timestamp / (1000 / sharedPace));
    this.steppedLastFrame = slot !== this.lastSlot;
    this.lastSlot = slot;
    return this.steppedLastFrame;
  }

  /** The frame loop stopped: the next frame's interval is no step's cost. */
  pause(): void {
    this.lastFrameAt = null;
    this.steppedLastFrame = false;
    this.lastSlot = Number.NaN;
  }

  private record(interval: number): void {
    if (interval <= 0 || interval > LONGEST_SAMPLE_MILLISECONDS) return;
    this.samples.push(interval);
    if (this.samples.length > SAMPLES_KEPT) this.samples.shift();
    if (this.samples.length < SAMPLES_FOR_DECISION) return;
    const sorted = [...this.samples].sort((a, b) => a - b);
    const median = sorted[sorted.length >> 1]!;
    const pace = pacedStepsPerSecond(median);
    // The band size answers for the slow steps too: each is a frame the page waits for.
    const bands = nextBands(sorted[Math.floor(sorted.length * 0.8)]!, sorted[sorted.length - 1]!, sharedBands);
    const changed = pace !== sharedPace || bands.bands !== sharedBands.bands;
    sharedPace = pace;
    sharedBands = bands;
    if (!changed) return;
    // Samples taken at the old pace or band size say nothing more about the new one.
    this.samples = [];
    this.onPace(pace, bands.bands);
  }
}

/** Tests start from the fastest pace and whole pictures. */
export function resetSharedPace(): void {
  sharedPace = PACE_LADDER[0];
  sharedBands = WHOLE_PICTURES;
}
