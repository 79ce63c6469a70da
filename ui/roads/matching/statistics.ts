// Distance and angle statistics of a list of values.

export interface DistanceStatistics {
  readonly sampleCount: number;
  readonly meanMeters: number;
  readonly p50Meters: number;
  readonly p95Meters: number;
  readonly maxMeters: number;
}

/** The percentile at fractional rank p / 100 × (n − 1) of sorted values, interpolated. */
export function percentile(sorted: ArrayLike<number>, p: number): number {
  if (sorted.length === 0) return 0;
  const rank = (p / 100) * (sorted.length - 1);
  const lo = Math.floor(rank);
  const hi = Math.min(sorted.length - 1, lo + 1);
  return sorted[lo]! + (sorted[hi]! - sorted[lo]!) * (rank - lo);
}

export function distanceStatistics(values: ArrayLike<number>): DistanceStatistics {
  const n = values.length;
  if (n === 0) return { sampleCount: 0, meanMeters: 0, p50Meters: 0, p95Meters: 0, maxMeters: 0 };
  const sorted = Float64Array.from(values).sort();
  let sum = 0;
  for (let i = 0; i < n; i += 1) sum += sorted[i]!;
  return { sampleCount: n, meanMeters: sum / n, p50Meters: percentile(sorted, 50), p95Meters: percentile(sorted, 95), maxMeters: sorted[n - 1]! };
}
