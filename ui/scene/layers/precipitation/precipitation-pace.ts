/** Steps a second falling precipitation may take, fastest first. */
export const PACE_LADDER = [30, 24, 20, 15, 12, 10, 8, 6, 5] as const;

/**
 * Painting time falling precipitation may take in each second. Every step
 * repaints the whole scene: a software painter that needs 80 ms for it would
 * spend the whole second painting at 12 steps, so it steps more slowly and
 * keeps falling instead of freezing.
 */
export const PAINT_BUDGET_MILLISECONDS = 520;

const SAMPLES_FOR_DECISION = 5;
const SAMPLES_KEPT = 9;
/** A gap this long is a paused or hidden page, not the cost of a step. */
const LONGEST_SAMPLE_MILLISECONDS = 1000;

/** The pace both precipitation painters last settled on: sleet steps once, and a new layer starts from it. */
let sharedPace: number = PACE_LADDER[0];

export function pacedStepsPerSecond(medianStepMilliseconds: number): number {
  return PACE_LADDER.find((pace) => pace * medianStepMilliseconds <= PAINT_BUDGET_MILLISECONDS) ?? PACE_LADDER[PACE_LADDER.length - 1];
}

/**
 * Decides on which animation frames a painter steps. The frame after a step
 * arrives only once that step was painted, so its interval is what a step
 * costs here; the pace follows the median of the last few.
 */
export class PrecipitationPace {
  private samples: number[] = [];
  private lastFrameAt: number | null = null;
  private lastSlot = Number.NaN;
  private steppedLastFrame = false;

  constructor(private readonly onPace: (stepsPerSecond: number) => void = () => {}) {}

  get stepsPerSecond(): number {
    return sharedPace;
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
    const pace = pacedStepsPerSecond(sorted[sorted.length >> 1]!);
    if (pace === sharedPace) return;
    sharedPace = pace;
    // Samples taken at the old pace say nothing more about the new one.
    this.samples = [];
    this.onPace(pace);
  }
}

/** Tests start from the fastest pace. */
export function resetSharedPace(): void {
  sharedPace = PACE_LADDER[0];
}
