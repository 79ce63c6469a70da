import { fixed } from '../../scene-math';

export const SNOW_FLAKE_COUNT = 760;

const SIZES = [1.35, 2.2, 3.5, 5.6];
const WIND_SCALES = [1.25, 1.05, 0.82, 0.58];

/** One flake of the fixed pool: everything follows from its index n. */
export interface FlakeModel {
  depth: number;
  xFraction: number;
  yFraction: number;
  sizePixels: number;
  windScale: number;
  durationSeconds: number;
  delaySeconds: number;
  swayPixels: number;
  opacity: number;
}

export function flakeModel(n: number): FlakeModel {
  const depth = (7 * n + Math.floor(n / 5)) % 4;
  return {
    depth,
    xFraction: ((73 * n + 11 * n * n) % 101) / 100,
    yFraction: ((47 * n + 7 * n * n) % 101) / 100,
    sizePixels: SIZES[depth]!,
    windScale: WIND_SCALES[depth]!,
    // In tenths, so 12.15 rounds to 12.2 rather than by binary accident.
    durationSeconds: Math.round(68 + ((37 * n) % 82) + 5.5 * depth) / 10,
    delaySeconds: -((29 * n) % 180) / 10,
    swayPixels: 7 + ((17 * n) % 30) + 3 * (3 - depth),
    opacity: Math.round((0.38 + 0.16 * depth + ((13 * n) % 9) / 100) * 100) / 100,
  };
}

export const FLAKE_MODELS: readonly FlakeModel[] = Array.from({ length: SNOW_FLAKE_COUNT }, (_, n) => flakeModel(n));

/** The flake's values in the custom-property forms of the flake table. */
export function snowFlake(n: number): { depth: number; properties: Record<string, string> } {
  const flake = flakeModel(n);
  return {
    depth: flake.depth,
    properties: {
      '--snow-x': `${Math.round(flake.xFraction * 100)}%`,
      '--snow-y': `${Math.round(flake.yFraction * 100)}%`,
      '--snow-size': `${flake.sizePixels}px`,
      '--snow-wind-scale': String(flake.windScale),
      '--snow-duration': `${fixed(flake.durationSeconds, 1)}s`,
      '--snow-delay': `${fixed(flake.delaySeconds, 1)}s`,
      '--snow-sway': `${flake.swayPixels}px`,
      '--snow-flake-opacity': fixed(flake.opacity, 2),
    },
  };
}
