// Paints one mountain ridge of the horizon: a crest line per column, a face
// with relief lit from the upper right, snow held in gullies, rock strata and
// aerial perspective that pales the foot of every ridge into valley haze.
import { GradientNoise } from './noise';
import { Raster, clamp01, lerp, mixRgb, smoothstep, type Rgb } from './raster';

export interface RidgePalette {
  rock: Rgb;
  rockShade: Rgb;
  rockAlt: Rgb;
  moss: Rgb;
  snow: Rgb;
  snowShade: Rgb;
}

export interface RidgeLayer {
  seed: string;
  /** Crest height per column, in pixels from the top. */
  crest: Float64Array;
  palette: RidgePalette;
  /** Aerial perspective over the whole ridge, 0..1. */
  haze: number;
  /** Extra haze towards the foot of the ridge, between two heights. */
  mist: number;
  mistTop: number;
  mistBottom: number;
  /** Snow lies above this row (pixels from the top; 0 for none)... */
  snowLine: number;
  /** ...and reaches this many pixels further down in the gullies. */
  snowReach: number;
  /** Strength and size of the gully relief. */
  relief: number;
  reliefScale: number;
  /** How much lower slopes turn to moss, 0..1. */
  moss: number;
  /** Strength of horizontal basalt layering, 0..1. */
  strata: number;
  /** Edge softness of the crest in pixels; far ridges are softer. */
  softness: number;
  /** Rows below which the ridge is hidden by nearer land. */
  bottom: number;
}

const LIGHT = (() => {
  const v = [0.62, -0.42, 0.66];
  const n = Math.sqrt(v[0]! * v[0]! + v[1]! * v[1]! + v[2]! * v[2]!);
  return [v[0]! / n, v[1]! / n, v[2]! / n] as const;
})();

function smoothed(values: Float64Array, radius: number): Float64Array {
  const out = new Float64Array(values.length);
  const n = values.length;
  let acc = 0;
  for (let i = -radius; i <= radius; i += 1) acc += values[Math.min(n - 1, Math.max(0, i))]!;
  for (let i = 0; i < n; i += 1) {
    out[i] = acc / (2 * radius + 1);
    acc += values[Math.min(n - 1, i + radius + 1)]! - values[Math.max(0, i - radius)]!;
  }
  return out;
}

function derivative(values: Float64Array): Float64Array {
  const out = new Float64Array(values.length);
  for (let i = 0; i < values.length; i += 1) {
    const a = values[Math.max(0, i - 1)]!;
    const b = values[Math.min(values.length - 1, i + 1)]!;
    out[i] = (b - a) / 2;
  }
  return out;
}

// Crest slopes smoothed at growing radii: deeper down the face, a pixel
// belongs to a broader mountain, so its light follows a smoother crest.
const FLANK_RADII = [2, 5, 10, 20, 40, 80, 160];

export function paintRidge(canvas: Raster, layer: RidgeLayer, hazeColor: (y: number) => Rgb): void {
  const { width, height } = canvas;
  const noise = new GradientNoise(layer.seed);
  const detail = new GradientNoise(`${layer.seed}/detail`);
  const flanks = FLANK_RADII.map((r) => derivative(smoothed(smoothed(layer.crest, r), r)));
  const p = layer.palette;
  const fx = (34 * layer.reliefScale) / width;
  const fy = (7 * layer.reliefScale) / height;
  const relief = (x: number, depth: number): number =>
    noise.ridged(x * fx + 0.35 * noise.fbm(x * fx * 0.3, depth * fy * 0.5, 2), depth * fy + 3.7, 4, 0.5);

  for (let x = 0; x < width; x += 1) {
    const crest = layer.crest[x]!;
    const start = Math.max(0, Math.floor(crest - layer.softness - 1));
    const colour = noise.fbm(x * (2.2 / width), 41.7, 3);
    for (let y = start; y < Math.min(height, layer.bottom); y += 1) {
      const coverage = clamp01((y + 0.5 - crest) / layer.softness + 0.5);
      if (coverage <= 0) continue;
      const depth = Math.max(0, y - crest);

      // Faces turned to the light (upper right) are lit, the others shaded;
      // the division runs down from every peak and widens with depth.
      const scale = Math.min(FLANK_RADII.length - 1.001, Math.max(0, Math.log2(1 + depth / 3)));
      const s0 = Math.floor(scale);
      const slope = lerp(flanks[s0]![x]!, flanks[s0 + 1]![x]!, scale - s0);
      const flank = 0.5 + 0.5 * Math.tanh(slope * 2.6);

      // Gullies: a heightfield hanging from the crest, lit as a surface.
      const h = relief(x, depth);
      const hx = relief(x + 1.5, depth) - h;
      const k = layer.relief * 7;
      const lambert = clamp01((-hx * k * LIGHT[0] + LIGHT[2]) / Math.sqrt(hx * hx * k * k + 1));
      const light = clamp01(0.12 + 0.62 * flank + 0.5 * (lambert - 0.72) * layer.relief + 0.14 * h * layer.relief);

      // Rock, with patches of a second tone and moss on the lower slopes.
      let rock = mixRgb(p.rock, p.rockAlt, smoothstep(-0.25, 0.45, colour + 0.3 * detail.fbm(x * (9 / width), depth * (5 / height), 3)));
      const mossAmount = layer.moss * smoothstep(25, 170, depth + 70 * detail.fbm(x * (6 / width), depth * (3 / height) + 9, 3));
      rock = mixRgb(rock, p.moss, clamp01(mossAmount));
      if (layer.strata > 0) {
        const t = (y + 6 * detail.fbm(x * (10 / width), 2.1, 2)) / 17;
        const tri = Math.abs(t - Math.floor(t) - 0.5) * 2;
        const band = smoothstep(0.55, 1, tri) * layer.strata * (1 - smoothstep(20, 90, depth));
        rock = mixRgb(rock, p.rockShade, band * 0.55);
      }
      let col = mixRgb(p.rockShade, rock, light);
      const lift = 0.78 + 0.42 * light;
      col = [col[0] * lift, col[1] * lift, col[2] * lift];

      // Snow above the snow line, reaching further down the gullies.
      if (layer.snowLine > 0) {
        const line = layer.snowLine + 0.35 * layer.snowReach * noise.fbm(x * (7 / width), 11.2, 3);
        const gully = 1 - h;
        const patch = detail.fbm(x * (50 / width), y * (16 / height), 3);
        const length = 0.25 + 1.1 * smoothstep(-0.3, 0.5, detail.fbm(x * (26 / width), 7.3, 2));
        const below = y - line - gully * gully * gully * layer.snowReach * length + patch * layer.snowReach * 0.4;
        const snow = smoothstep(6, -6, below) * (1 - 0.5 * smoothstep(0.3, 0.9, slope * slope));
        if (snow > 0) col = mixRgb(col, mixRgb(p.snowShade, p.snow, smoothstep(0.2, 0.75, light)), snow);
      }

      const mist = layer.mist * smoothstep(layer.mistTop, layer.mistBottom, y);
      const aerial = clamp01(layer.haze + (1 - layer.haze) * mist);
      col = mixRgb(col, hazeColor(y), aerial);
      canvas.over(x, y, col, coverage);
    }
  }
}
