// Cloud artwork: near-white masses on transparency, so the scene can tint
// and grade them. Shape lives in the alpha; the colour only carries soft
// self-shadowing (lit tops, cooler bellies) that survives any tint.
import { GradientNoise, createRandom } from './noise';
import { Raster, clamp01, hex, lerp, mixRgb, smoothstep, type Rgb } from './raster';

export interface CloudArtwork {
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
  r: number;
  weight: number;
}

/** Heaped masses in a loose row: clumps of rounded turrets on flat bases. */
export function drawStratocumulus(variant: number, width = 2000, height = 750): Raster {
  const seed = `frelka-stratocumulus-0${variant}`;
  const random = createRandom(seed);
  const noise = new GradientNoise(seed);
  const puffs: Puff[] = [];
  const clumps = 2 + Math.floor(random() * 2);
  const bases: { from: number; to: number; y: number }[] = [];
  let cursor = width * (0.07 + 0.04 * random());
  const span = width * 0.86;
  for (let c = 0; c < clumps; c += 1) {
    // One mass leads, the others trail it and nearly touch.
    const share = c === 0 ? 1.35 : 0.8;
    const clumpWidth = (span / clumps) * share * (0.85 + 0.3 * random());
    const from = cursor;
    const to = Math.min(width * 0.93, cursor + clumpWidth);
    const baseY = height * (0.68 + 0.08 * (random() - 0.5));
    const tall = height * (c === 0 ? 0.3 + 0.1 * random() : 0.18 + 0.12 * random());
    bases.push({ from, to, y: baseY });
    // A row of broad cells along the base, smaller turrets heaped on top.
    const count = 5 + Math.floor(random() * 3);
    let cellTop = baseY;
    for (let i = 0; i < count; i += 1) {
      const t = (i + 0.2 + 0.6 * random()) / count;
      const dome = Math.sin(Math.PI * t);
      const r = Math.min(height * 0.2, (to - from) * (0.15 + 0.06 * random()) * (0.7 + 0.4 * dome));
      puffs.push({ x: lerp(from, to, t), y: baseY - r * 0.7, r, weight: 0.9 + 0.2 * random() });
      cellTop = Math.min(cellTop, baseY - r * 1.5);
    }
    const turrets = 3 + Math.floor(random() * 4);
    for (let i = 0; i < turrets; i += 1) {
      const t = 0.18 + 0.64 * random();
      const dome = Math.sin(Math.PI * t);
      const r = Math.min(height * 0.14, (to - from) * (0.08 + 0.07 * random()));
      const rise = Math.min(tall * dome * (0.15 + 0.3 * random()), baseY - cellTop);
      puffs.push({ x: lerp(from, to, t), y: cellTop + r * 0.6 - rise * 0.5, r, weight: 0.85 + 0.3 * random() });
    }
    cursor = to - width * (0.02 + 0.03 * random());
  }
  const density = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const wx = x + 40 * noise.fbm(x / 240, y / 240, 3);
      const wy = y + 30 * noise.fbm(x / 240 + 9.1, y / 240 + 4.3, 3);
      let sum = 0;
      for (const p of puffs) {
        const dx = (wx - p.x) / p.r;
        const dy = ((wy - p.y) / p.r) * (wy > p.y ? 1.25 : 1);
        const q = dx * dx + dy * dy;
        if (q < 9) sum += p.weight * Math.exp(-q * 1.7);
      }
      // The flat, slightly ragged base under each clump.
      let flat = 0;
      for (const b of bases) {
        const inside = smoothstep(b.from - 60, b.from + 60, wx) * smoothstep(b.to + 60, b.to - 60, wx);
        // A soft union: a plain max would crease where two bases meet.
        const f = inside * smoothstep(b.y + 26, b.y - 22, wy + 12 * noise.fbm(x / 70, 7, 2));
        flat = 1 - (1 - flat) * (1 - f);
      }
      const body = Math.min(1.3, sum) * (0.25 + 0.75 * flat);
      // Cauliflower edges: billows eat into the outline, the core stays dense.
      const billows = noise.billow(wx / 125 + 3, wy / 105, 5, 0.52);
      const d = body + 0.62 * (billows - 0.4) * smoothstep(0.05, 0.7, body);
      density[y * width + x] = Math.max(0, d) * border(x, y, width, height, width * 0.05, height * 0.07);
    }
  }
  const light = litField(density, width, height);
  return paint(width, height, density, light, hex('#ffffff'), hex('#97a6b8'), (d) => smoothstep(0.2, 0.6, d));
}

/** Self-shadow of a heaped mass: transmittance towards the sun plus the form's turn to it. */
function litField(density: Float32Array, width: number, height: number): Float32Array {
  const transmit = shadeField(density, width, height, 22, 3, 8, 0.085);
  const out = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const i = y * width + x;
      const sx = Math.min(width - 1, x + 8);
      const sy = Math.max(0, y - 14);
      const turn = clamp01(0.5 + 1.4 * (density[i]! - density[sy * width + sx]!));
      out[i] = clamp01(0.05 + 0.75 * Math.sqrt(transmit[i]!) + 0.4 * (turn - 0.5) + 0.1);
    }
  }
  return out;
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

interface Stroke {
  from: number;
  to: number;
  y: number;
  slope: number;
  bend: number;
  halfWidth: number;
  strength: number;
}

/** Fibrous high cloud: long combed brush strokes over a faint veil. */
export function drawCirrus(width = 1600, height = 533): Raster {
  const random = createRandom('frelka-cirrus-01');
  const noise = new GradientNoise('frelka-cirrus-01');
  const comb = new GradientNoise('frelka-cirrus-01/comb');
  const strokes: Stroke[] = [];
  for (let i = 0; i < 6; i += 1) {
    // Spread along the width, so any slice of the picture holds some cloud.
    const length = width * (0.34 + 0.26 * random());
    const middle = width * (0.14 + 0.72 * ((i + 0.25 + 0.5 * random()) / 6));
    const from = Math.min(width * 0.94 - length, Math.max(width * 0.06, middle - length / 2));
    strokes.push({
      from,
      to: from + length,
      y: height * ((i % 2 === 0 ? 0.25 : 0.5) + 0.25 * random()),
      slope: (random() - 0.5) * 0.22,
      bend: (random() - 0.5) * 0.9,
      halfWidth: height * (0.05 + 0.07 * random()),
      strength: 0.55 + 0.45 * random(),
    });
  }
  const density = new Float32Array(width * height);
  const light = new Float32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const wy = y + 26 * noise.fbm(x / 340, y / 200, 3);
      let d = 0;
      let fibre = 0;
      for (const k of strokes) {
        const s = (x - k.from) / (k.to - k.from);
        if (s < -0.1 || s > 1.1) continue;
        const length = k.to - k.from;
        const centre = k.y + k.slope * (x - k.from) + k.bend * length * 0.25 * (s - 0.5) * (s - 0.5);
        const w = k.halfWidth * (0.55 + 0.45 * Math.sin(Math.PI * clamp01(s))) * (1 + 0.4 * noise.fbm(s * 3, k.y, 2));
        const t = (wy - centre) / w;
        if (t * t > 9) continue;
        const taper = smoothstep(-0.05, 0.3, s) * smoothstep(1.05, 0.6, s);
        const hairs = Math.pow(comb.ridged(s * length / 260 + k.y, t * 2.4 + s * 1.5, 4, 0.6), 2);
        const breakup = smoothstep(-0.45, 0.25, noise.fbm(s * length / 180, t * 0.8 + k.from, 3));
        const strand = Math.exp(-t * t * 1.1) * taper * breakup * k.strength;
        d = Math.max(d, strand * (0.3 + 0.9 * hairs));
        fibre = Math.max(fibre, hairs * strand);
      }
      const veil = 0.12 * smoothstep(-0.1, 0.5, noise.fbm(x / 420 + 30, y / 160, 4));
      const i = y * width + x;
      density[i] = Math.max(d, veil) * border(x, y, width, height, width * 0.08, height * 0.12);
      light[i] = 0.8 + 0.2 * fibre;
    }
  }
  return paint(width, height, density, light, hex('#ffffff'), hex('#d3dde8'), (d) => smoothstep(0.04, 0.7, d) * 0.92);
}

export const CLOUD_ARTWORK: readonly CloudArtwork[] = [
  { name: 'cirrus-01', width: 1600, height: 533, draw: () => drawCirrus() },
  ...[1, 2, 3].map((v) => ({ name: `stratocumulus-0${v}`, width: 2000, height: 750, draw: () => drawStratocumulus(v) })),
  ...[1, 2, 3].map((v) => ({ name: `stratus-0${v}`, width: 2100, height: 730, draw: () => drawStratus(v) })),
];
