import type { SoftGradient } from '../gradient-bitmap';

type Pool = readonly [x: number, y: number, rx: number, ry: number, colour: string, alpha: number, end: number];

function pools(entries: readonly Pool[]): SoftGradient[] {
  return entries.map(([x, y, rx, ry, colour, alpha, end]) => ({
    at: [x, y],
    radii: [rx, ry],
    stops: [[0, `rgb(${colour} / ${alpha})`], [end, `rgb(${colour} / 0)`]],
  }));
}

/** A bank's three overlapping pools of mist at each level with pools (dense is a flat sheet). */
export const FOG_BANK_GRADIENTS = {
  base: pools([
    [0.3, 0.55, 0.4, 0.6, '196 208 220', 0.9, 0.7],
    [0.7, 0.5, 0.45, 0.55, '188 202 216', 0.85, 0.72],
    [0.5, 0.6, 0.7, 0.5, '206 216 226', 0.8, 0.75],
  ]),
  light: pools([
    [0.28, 0.58, 0.42, 0.58, '232 238 242', 0.85, 0.72],
    [0.72, 0.54, 0.48, 0.52, '226 233 238', 0.8, 0.74],
    [0.5, 0.64, 0.75, 0.48, '236 240 244', 0.75, 0.78],
  ]),
  moderate: pools([
    [0.28, 0.56, 0.44, 0.62, '214 222 230', 0.95, 0.74],
    [0.72, 0.52, 0.5, 0.58, '208 218 226', 0.92, 0.76],
    [0.5, 0.62, 0.8, 0.55, '220 226 232', 0.9, 0.8],
  ]),
} as const;
