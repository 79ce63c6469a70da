import type { FlakeModel } from './snow-flakes';

/** Heavy snow enlarges the rows and caps their opacity (the values of the look). */
export const HEAVY_ROWS = [
  { scale: 0.9, lift: 0, cap: 0.5 },
  { scale: 1.08, lift: 0.06, cap: 0.72 },
  { scale: 1.38, lift: 0.08, cap: 0.88 },
  { scale: 1.8, lift: 0.08, cap: 0.98 },
];

/** Opacities of the rows when the flakes stand still under the legacy look. */
export const LEGACY_ROW_OPACITY = [0.4, 0.5, 0.62, 0.72];

// The fall's waypoints: time fraction, vertical offset (viewport heights),
// share of the wind offset, share of the sway.
const WAYPOINTS = [
  [0, -0.12, 0, 0],
  [0.28, 0.25, 0.28, 1],
  [0.58, 0.61, 0.58, -0.38],
  [0.82, 0.92, 0.82, 0.24],
  [1, 1.22, 1, 0],
] as const;

export interface FallOffset {
  x: number;
  y: number;
}

/**
 * Where a flake is, relative to its resting place, at a time: the same path
 * the fall animation would take, with its negative delay as a head start.
 */
export function fallOffset(flake: FlakeModel, seconds: number, speedFactor: number, windPixels: number, viewportHeight: number): FallOffset {
  const period = flake.durationSeconds / Math.max(0.01, speedFactor);
  const raw = (seconds - flake.delaySeconds) / period;
  const q = raw - Math.floor(raw);
  let index = 1;
  while (index < WAYPOINTS.length - 1 && q > WAYPOINTS[index]![0]) index += 1;
  const [t0, y0, w0, s0] = WAYPOINTS[index - 1]!;
  const [t1, y1, w1, s1] = WAYPOINTS[index]!;
  const f = (q - t0) / (t1 - t0);
  const wind = windPixels * flake.windScale;
  return {
    x: (w0 + (w1 - w0) * f) * wind + (s0 + (s1 - s0) * f) * flake.swayPixels,
    y: (y0 + (y1 - y0) * f) * viewportHeight,
  };
}
