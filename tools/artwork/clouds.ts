// Cloud artwork: near-white masses on transparency, so the scene can tint
// and grade them. Shape lives in the alpha; the colour only carries soft
// self-shadowing (lit tops, cooler bellies) that survives any tint.
import { GradientNoise, createRandom } from './noise';
import { Raster, clamp01, hex, lerp, mixRgb, smoothstep, type Rgb } from './raster';

export interface CloudSpec {
  name: string;
  width: number;
  height: number;
  draw: () => Raster;
}

/** Fades a picture to nothing well inside its borders, so no edge shows. */
function border(x: number, y: number, width: number, height: number, mx: number, my: number): number {
  return smoothstep(0, mx, x) * smoothstep(width, width - mx, x) * smoothstep(0, my, y) * smoothstep(height, height - my, y);
}

/** Light that reaches a point through the mass above it, towards the upper right. */
function shadeField(density: Float32Array, width: number, height: number, steps: number, stepX: number, stepY: number, absorb: number): Float32Array {
  const out = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      let depth = 0;
      for (let i = 1; i <= steps; i += 1) {
        const sx = Math.round(x + i * stepX);
        const sy = Math.round(y - i * stepY);
        if (sx < 0 || sy < 0 || sx >= width) break;
        depth += density[sy * width + sx]!;
      }
      out[y * width + x] = Math.exp(-depth * absorb);
    }
  }
  return out;
}

function paint(width: number, height: number, density: Float32Array, light: Float32Array, lit: Rgb, shadow: Rgb, alphaOf: (d: number, i: number) => number): Raster {
  const raster = new Raster(width, height);
  for (let i = 0; i < width * height; i += 1) {
    const a = clamp01(alphaOf(density[i]!, i));
    // Thin edges let the light through: a silver rim round every mass.
    const rim = smoothstep(0.5, 0.05, a) * 0.5;
    const l = clamp01(light[i]! + rim);
    const c = mixRgb(shadow, lit, l);
    raster.data[i * 4] = c[0];
    raster.data[i * 4 + 1] = c[1];
    raster.data[i * 4 + 2] = c[2];
    raster.data[i * 4 + 3] = a;
  }
  return raster;
}

interface Puff {
  x: number;
  y: number;
  rx: number;
  ry: number;
  weight: number;
}

/** Heaped masses in a loose row: rounded tops, flattened bases. */
export function drawStratocumulus(variant: number, width = 2000, height = 750): Raster {
  const seed = `frelka-stratocumulus-0${variant}`;
  const random = createRandom(seed);
  const noise = new GradientNoise(seed);
  const puffs: Puff[] = [];
  const count = 9 + Math.floor(random() * 5);
  for (let i = 0; i < count; i += 1) {
    const t = (i + 0.5) / count;
    const size = 0.6 + 0.6 * random() * Math.sin(Math.PI * t);
    puffs.push({
      x: width * lerp(0.12, 0.88, t) + (random() - 0.5) * width * 0.06,
      y: height * (0.5 + (random() - 0.5) * 0.12 - 0.08 * size),
      rx: width * 0.085 * size * (0.8 + 0.4 * random()),
      ry: height * 0.2 * size * (0.75 + 0.35 * random()),
      weight: 0.75 + 0.35 * random(),
    });
  }
  const base = height * (0.64 + 0.04 * random());
  const density = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const wx = x + 46 * noise.fbm(x / 260, y / 260, 3);
      const wy = y + 34 * noise.fbm(x / 260 + 9.1, y / 260 + 4.3, 3);
      let sum = 0;
      for (const p of puffs) {
        const dx = (wx - p.x) / p.rx;
        const below = wy > p.y ? 1.7 : 1;
        const dy = ((wy - p.y) / p.ry) * below;
        sum += p.weight * Math.exp(-(dx * dx + dy * dy) * 1.6);
      }
      const flatBase = smoothstep(base + 30, base - 40, wy + 14 * noise.fbm(x / 90, 7, 2));
      const billows = noise.billow(x / 150 + 3, y / 120, 5, 0.55);
      const d = Math.min(1.4, sum) * flatBase * (0.5 + 0.75 * billows);
      density[y * width + x] = d * border(x, y, width, height, width * 0.06, height * 0.08);
    }
  }
  const light = shadeField(density, width, height, 14, 2.2, 5, 0.085);
  return paint(width, height, density, light, hex('#ffffff'), hex('#aebbc9'), (d) => smoothstep(0.2, 0.62, d));
}

/** A low, flat sheet with soft streaks; the scene squashes it into a band. */
export function drawStratus(variant: number, width = 2100, height = 730): Raster {
  const seed = `frelka-stratus-0${variant}`;
  const noise = new GradientNoise(seed);
  const density = new Float32Array(width * height);
  const light = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const centre = height * 0.5 + height * 0.07 * noise.fbm(x / 700, 1.5, 3);
      const spread = height * 0.2 * (1 + 0.35 * noise.fbm(x / 500, 8.5, 3));
      const top = centre - spread;
      const t = (y - centre) / spread;
      const envelope = Math.exp(-t * t * 1.3);
      const streaks = noise.fbm(x / 520, y / 70, 5, 0.55);
      const lumps = noise.billow(x / 220 + 4, y / 110, 4);
      const d = envelope * (0.62 + 0.45 * streaks + 0.3 * (lumps - 0.3));
      const i = y * width + x;
      density[i] = d * border(x, y, width, height, width * 0.14, height * 0.1);
      light[i] = clamp01(1 - 0.55 * smoothstep(top, centre + spread, y) + 0.15 * streaks);
    }
  }
  return paint(width, height, density, light, hex('#f7f9fb'), hex('#b9c4cf'), (d) => smoothstep(0.16, 0.72, d) * 0.94);
}

/** Fibrous high cloud: combed filaments in drifting veils, hooked at the ends. */
export function drawCirrus(width = 1600, height = 533): Raster {
  const noise = new GradientNoise('frelka-cirrus-01');
  const comb = new GradientNoise('frelka-cirrus-01/comb');
  const density = new Float32Array(width * height);
  const light = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      // Streamlines bend with a slow warp and a gentle upward sweep.
      const bend = 90 * noise.fbm(x / 620, y / 380, 3);
      const sweep = ((x - width * 0.5) / width) ** 2 * height * 0.28;
      const sx = x + bend;
      const sy = y + sweep + 50 * noise.fbm(x / 480 + 7, y / 300, 3);
      const fibres = Math.pow(comb.ridged(sx / 380, sy / 16, 4, 0.55), 1.6);
      const veil = noise.fbm(sx / 520 + 11, sy / 150, 4);
      const envelope = smoothstep(-0.15, 0.45, veil) * smoothstep(-0.4, 0.4, noise.fbm(x / 300, y / 160 + 20, 3));
      const d = envelope * (0.2 + 0.95 * fibres);
      const i = y * width + x;
      density[i] = d * border(x, y, width, height, width * 0.1, height * 0.14);
      light[i] = 0.85 + 0.15 * fibres;
    }
  }
  return paint(width, height, density, light, hex('#ffffff'), hex('#d3dde8'), (d) => smoothstep(0.08, 0.6, d) * 0.9);
}

export const CLOUD_SPECS: readonly CloudSpec[] = [
  { name: 'cirrus-01', width: 1600, height: 533, draw: () => drawCirrus() },
  ...[1, 2, 3].map((v) => ({ name: `stratocumulus-0${v}`, width: 2000, height: 750, draw: () => drawStratocumulus(v) })),
  ...[1, 2, 3].map((v) => ({ name: `stratus-0${v}`, width: 2100, height: 730, draw: () => drawStratus(v) })),
];
