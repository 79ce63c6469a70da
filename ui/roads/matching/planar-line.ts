// A polyline in a local plane: cumulative lengths, positions and samples.

export class PlanarLine {
  readonly cumulative: Float64Array;

  /** `xy` is flat [x0, y0, x1, y1, …]. */
  constructor(readonly xy: Float64Array) {
    const n = xy.length / 2;
    this.cumulative = new Float64Array(n);
    for (let i = 1; i < n; i += 1) this.cumulative[i] = this.cumulative[i - 1]! + Math.hypot(xy[2 * i]! - xy[2 * i - 2]!, xy[2 * i + 1]! - xy[2 * i - 1]!);
  }

  get length(): number {
    return this.cumulative[this.cumulative.length - 1] ?? 0;
  }

  /** The point at distance d along the line, clamped to its ends. */
  pointAt(distance: number): [number, number] {
    const cum = this.cumulative;
    const d = Math.min(Math.max(distance, 0), this.length);
    let lo = 0;
    let hi = cum.length - 1;
    if (hi <= 0) return [this.xy[0]!, this.xy[1]!];
    while (hi - lo > 1) {
      const mid = (lo + hi) >> 1;
      if (cum[mid]! < d) lo = mid;
      else hi = mid;
    }
    const span = cum[hi]! - cum[lo]!;
    if (span <= 0) return [this.xy[2 * lo]!, this.xy[2 * lo + 1]!];
    const t = (d - cum[lo]!) / span;
    return [this.xy[2 * lo]! + (this.xy[2 * hi]! - this.xy[2 * lo]!) * t, this.xy[2 * lo + 1]! + (this.xy[2 * hi + 1]! - this.xy[2 * lo + 1]!) * t];
  }

  /**
   * Sample positions from `from` every `interval` while below `to`, and `to`
   * itself when the last sample lies more than a micrometre before it.
   */
  static samplePositions(from: number, to: number, interval: number): number[] {
    const out: number[] = [];
    for (let d = from; d < to; d += interval) out.push(d);
    if (out.length === 0) out.push(from);
    else if (to - out[out.length - 1]! > 1e-6) out.push(to);
    return out;
  }
}
