import { MotionProbe } from './motion-probe';

/** Below this rate the scene falls back to the static look for good. */
export const MINIMUM_MOTION_FPS = 24;

/**
 * How long the measured rate must stay below the minimum. Start-up (the first
 * answers, decoding the artwork) and a weather or lighting change each cost a
 * few slow frames; only a machine that stays slow loses its motion.
 */
export const SUSTAINED_SLOWNESS_MILLISECONDS = 2500;

/**
 * How long a watch of the frame rate lasts after the start, after the page
 * comes back into view and after a change of weather or sky phase: a full
 * probe window, the sustained slowness and a margin. A frame loop running for
 * good kept the page busy at rest; between watches nothing runs per frame.
 */
export const MOTION_WATCH_MILLISECONDS = 6000;

/**
 * After a change of weather or sky phase, frames are not counted for this
 * long: the layers fade over up to 1.8 s and the new light is baked, each a
 * repaint of the whole scene per frame in a software painter. Slowness that
 * outlasts the change is still caught, a little later.
 */
export const CHANGE_SETTLE_MILLISECONDS = 2000;

export type WatchVerdict = 'watching' | 'done' | 'slow';

/** Watches the frame rate for a while and says whether the machine stayed too slow for motion. */
export class MotionWatch {
  private readonly probe = new MotionProbe();
  private active = false;
  private until = 0;
  private lastFrameAt = 0;
  /** When the measured rate went below the minimum, or null while it is not. */
  private slowSince: number | null = null;
  /** Frames before this time belong to a change still settling. */
  private settleUntil = 0;

  constructor(
    private readonly minimumFps: number,
    /** Hears each measured rate. */
    private readonly onRate: (rate: number) => void,
  ) {}

  get watching(): boolean {
    return this.active;
  }

  /** Opens a watch, or lengthens the open one; `settle` leaves the first frames of a change uncounted. */
  open(now: number, settle = 0): void {
    if (!this.active) {
      this.active = true;
      this.probe.restart(now);
      this.slowSince = null;
      this.lastFrameAt = 0;
    }
    if (settle > 0) this.settleUntil = Math.max(this.settleUntil, now + settle);
    this.until = Math.max(now, this.settleUntil) + MOTION_WATCH_MILLISECONDS;
  }

  close(): void {
    this.active = false;
  }

  frame(timestamp: number): WatchVerdict {
    if (!this.active) return 'done';
    if (timestamp < this.settleUntil) {
      this.probe.restart(timestamp);
      this.slowSince = null;
      this.lastFrameAt = timestamp;
      return 'watching';
    }
    const rate = this.probe.frame(timestamp);
    if (rate !== null) {
      this.onRate(rate);
      if (rate < this.minimumFps) {
        // Slow at least since the previous frame: a long stall counts in full.
        this.slowSince ??= Math.min(timestamp, this.lastFrameAt || timestamp);
        if (timestamp - this.slowSince >= SUSTAINED_SLOWNESS_MILLISECONDS) {
          this.active = false;
          return 'slow';
        }
      } else this.slowSince = null;
    }
    this.lastFrameAt = timestamp;
    // A watch ends only on a measured rate that is not slow.
    if (timestamp >= this.until && rate !== null && this.slowSince === null) this.active = false;
    return this.active ? 'watching' : 'done';
  }
}
