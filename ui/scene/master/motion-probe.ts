/**
 * Frame-rate probe over a sliding window of visible time. Animation frames
 * stop while the page is hidden, so hidden time must not count: the owner
 * calls `restart` whenever visibility changes and the window begins again.
 */
export class MotionProbe {
  private readonly timestamps: number[] = [];
  private head = 0;
  private windowStart = 0;

  constructor(readonly windowMilliseconds = 2500) {}

  restart(now: number): void {
    this.timestamps.length = 0;
    this.head = 0;
    this.windowStart = now;
  }

  /** Records a frame; returns the rate over the last window once a full window of visible time has passed. */
  frame(timestamp: number): number | null {
    this.timestamps.push(timestamp);
    const since = timestamp - this.windowMilliseconds;
    while (this.head < this.timestamps.length && (this.timestamps[this.head] as number) <= since) this.head += 1;
    if (this.head > 512) {
      this.timestamps.splice(0, this.head);
      this.head = 0;
    }
    if (timestamp - this.windowStart < this.windowMilliseconds) return null;
    return ((this.timestamps.length - this.head) * 1000) / this.windowMilliseconds;
  }
}
