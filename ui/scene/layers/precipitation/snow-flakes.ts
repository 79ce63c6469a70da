import { fixed } from '../../scene-math';

export const SNOW_FLAKE_COUNT = 760;

const SIZES = [1.35, 2.2, 3.5, 5.6];
const WIND_SCALES = [1.25, 1.05, 0.82, 0.58];

export interface SnowFlake {
  depth: number;
  properties: Record<string, string>;
}

/** Flake n of the fixed pool: everything follows from its index. */
export function snowFlake(n: number): SnowFlake {
  const depth = (7 * n + Math.floor(n / 5)) % 4;
  return {
    depth,
    properties: {
      '--snow-x': `${(73 * n + 11 * n * n) % 101}%`,
      '--snow-y': `${(47 * n + 7 * n * n) % 101}%`,
      '--snow-size': `${SIZES[depth]}px`,
      '--snow-wind-scale': String(WIND_SCALES[depth]),
      '--snow-duration': `${fixed(Math.round(68 + ((37 * n) % 82) + 5.5 * depth) / 10, 1)}s`,
      '--snow-delay': `${fixed(-((29 * n) % 180) / 10, 1)}s`,
      '--snow-sway': `${7 + ((17 * n) % 30) + 3 * (3 - depth)}px`,
      '--snow-flake-opacity': fixed(0.38 + 0.16 * depth + ((13 * n) % 9) / 100, 2),
    },
  };
}
