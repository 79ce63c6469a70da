// The horizon backdrop: open sky over the upper half, an ice cap and layered
// ridges under aerial perspective, a table mountain and a snow-capped cone,
// and a lowland with a braided river and a lake that mirror the sky. Colours
// are daylight-neutral: the scene grades them into dawn, sunset and night.
import { GradientNoise } from './noise';
import { Raster, clamp01, hex, lerp, mixRgb, smoothstep, type Rgb } from './raster';
import { paintRidge, type RidgePalette } from './ridges';

export const HORIZON_WIDTH = 1536;
export const HORIZON_HEIGHT = 1024;

const SKY_STOPS: ReadonlyArray<readonly [number, Rgb]> = [
  [0, hex('#3c73a1')],
  [0.22, hex('#5a8fb4')],
  [0.4, hex('#8db6d2')],
  [0.54, hex('#c3d8e4')],
  [0.64, hex('#dde8ea')],
];

export function skyColour(yFraction: number): Rgb {
  const t = Math.min(yFraction, SKY_STOPS[SKY_STOPS.length - 1]![0]);
  for (let i = 1; i < SKY_STOPS.length; i += 1) {
    const [t1, c1] = SKY_STOPS[i]!;
    const [t0, c0] = SKY_STOPS[i - 1]!;
    if (t <= t1) return mixRgb(c0, c1, smoothstep(0, 1, (t - t0) / (t1 - t0)));
  }
  return SKY_STOPS[SKY_STOPS.length - 1]![1];
}

function column(width: number, f: (x: number) => number): Float64Array {
  const out = new Float64Array(width);
  for (let x = 0; x < width; x += 1) out[x] = f(x);
  return out;
}

/** A mountain mass with a flat top and concave scree aprons. */
function tableMountain(x: number, left: number, right: number, apron: number): number {
  const d = x < left ? left - x : x > right ? x - right : 0;
  return Math.exp(-Math.pow(d / apron, 1.05));
}

/** A volcano cone with a rounded glacier summit. */
function cone(x: number, centre: number, halfWidth: number): number {
  const d = Math.abs(x - centre) / halfWidth;
  return Math.exp(-Math.pow(d, 1.35) * 2.4) * (1 - 0.08 * smoothstep(0, 0.12, 0.12 - d));
}

const palette = (rock: string, rockShade: string, rockAlt: string, moss: string, snow: string, snowShade: string): RidgePalette => ({
  rock: hex(rock),
  rockShade: hex(rockShade),
  rockAlt: hex(rockAlt),
  moss: hex(moss),
  snow: hex(snow),
  snowShade: hex(snowShade),
});

export function drawHorizon(): Raster {
  const W = HORIZON_WIDTH;
  const H = HORIZON_HEIGHT;
  const canvas = new Raster(W, H);
  const shape = new GradientNoise('frelka-horizon-v1/shape');
  const horizonY = 0.635 * H;

  // Sky: a soft vertical gradient with a faint, broad unevenness of haze.
  for (let y = 0; y < H; y += 1) {
    for (let x = 0; x < W; x += 1) {
      const base = skyColour(y / H);
      const veil = shape.fbm(x / 700, y / 260 + 40, 3) * 0.018 * (1 - smoothstep(0.45, 0.63, y / H));
      const glow = 0.035 * Math.exp(-(((x / W - 0.68) / 0.35) ** 2) - ((y / H - 0.55) / 0.18) ** 2);
      canvas.set(x, y, [base[0] + veil + glow, base[1] + veil + glow * 0.95, base[2] + veil + glow * 0.8]);
    }
  }
  const haze = (y: number): Rgb => {
    const s = skyColour(Math.min(y / H, 0.62));
    return mixRgb(s, hex('#d3e1e8'), 0.35);
  };

  // Ice cap: a broad, pale dome far away on the left.
  paintRidge(canvas, {
    seed: 'frelka-horizon-v1/ice-cap',
    crest: column(W, (x) => {
      const d = (x - 0.3 * W) / (0.36 * W) + 0.08 * shape.fbm(x / 260, 6.6, 2);
      const dome = d * d < 1 ? Math.pow(1 - d * d, 1.6) : 0;
      return 0.54 * H - 88 * dome - dome * (6 * shape.fbm(x / 140, 3.1, 3) + 2 * shape.fbm(x / 30, 4.4, 2));
    }),
    palette: palette('#eef3f7', '#b3c4d4', '#e6edf2', '#e6edf2', '#f5f8fa', '#bccbd9'),
    haze: 0.4, mist: 0.7, mistTop: 0.46 * H, mistBottom: 0.55 * H,
    snowLine: 0, snowReach: 0, relief: 0.2, reliefScale: 0.5, moss: 0, strata: 0, softness: 3, bottom: horizonY + 8,
  }, haze);

  // Far range: low and blue, with the great snow-capped cone on the right.
  paintRidge(canvas, {
    seed: 'frelka-horizon-v1/far-range',
    crest: column(W, (x) => {
      const ridge = 58 * Math.pow(shape.ridged(x / 240, 7.5, 5, 0.5), 1.3) + 7 * shape.fbm(x / 50, 8.8, 3);
      const volcano = 196 * cone(x, 0.73 * W, 0.22 * W) + 3 * shape.fbm(x / 30, 5.5, 2);
      return 0.56 * H - Math.max(ridge, volcano);
    }),
    palette: palette('#5b7189', '#3b5069', '#687a8c', '#5f737b', '#f3f6f9', '#a9bdd1'),
    haze: 0.4, mist: 0.78, mistTop: 0.48 * H, mistBottom: 0.59 * H,
    snowLine: 0.47 * H, snowReach: 64, relief: 0.55, reliefScale: 1.1, moss: 0, strata: 0, softness: 1.8, bottom: horizonY + 8,
  }, haze);

  // Middle range: darker ridges in front of the far ones, a little snow on
  // the highest tops.
  paintRidge(canvas, {
    seed: 'frelka-horizon-v1/mid-range',
    crest: column(W, (x) => {
      const ridge = 92 * Math.pow(shape.ridged(x / 260 + 30, 2.4, 5, 0.5), 1.15) + 8 * shape.fbm(x / 40, 19.4, 3);
      const gap = 1 - 0.8 * Math.exp(-(((x - 0.43 * W) / (0.09 * W)) ** 2));
      return 0.615 * H - ridge * gap;
    }),
    palette: palette('#4a5560', '#2a3441', '#5a5b5d', '#56634f', '#f4f7f9', '#a7b9cc'),
    haze: 0.24, mist: 0.72, mistTop: 0.52 * H, mistBottom: 0.635 * H,
    snowLine: 0.52 * H, snowReach: 26, relief: 0.75, reliefScale: 1.6, moss: 0.3, strata: 0, softness: 1.3, bottom: horizonY + 8,
  }, haze);

  // Near land: the table mountain on the left, lower hills on the right,
  // and the valley between them where the river comes out.
  paintRidge(canvas, {
    seed: 'frelka-horizon-v1/near-range',
    crest: column(W, (x) => {
      const mass = tableMountain(x, -0.08 * W, 0.16 * W, 0.075 * W);
      // Buttresses and scree cones break the line of the apron.
      const apron = 16 * shape.fbm(x / 55, 27.1, 3) * mass * (1 - mass) * 4;
      const table = 170 * mass + apron + 4 * shape.fbm(x / 25, 31.9, 3) + 7 * shape.fbm(x / 110, 12.3, 2);
      const hills = (30 + 34 * shape.fbm(x / 230 + 71, 4.1, 4) + 6 * shape.fbm(x / 38, 2.9, 2))
        * smoothstep(0.52 * W, 0.72 * W, x);
      const knoll = 14 * Math.exp(-(((x - 0.34 * W) / (0.05 * W)) ** 2));
      return 0.648 * H - Math.max(table, hills, knoll);
    }),
    palette: palette('#3e4244', '#20262b', '#4d4c47', '#5a6540', '#f3f6f8', '#a0b3c7'),
    haze: 0.1, mist: 0.6, mistTop: 0.56 * H, mistBottom: 0.655 * H,
    snowLine: 0.497 * H, snowReach: 22, relief: 0.9, reliefScale: 1.8, moss: 0.55, strata: 0.5, softness: 1, bottom: horizonY + 10,
  }, haze);

  drawLowland(canvas, horizonY);
  return canvas;
}

function drawLowland(canvas: Raster, horizonY: number): void {
  const W = canvas.width;
  const H = canvas.height;
  const land = new GradientNoise('frelka-horizon-v1/lowland');
  const water = new GradientNoise('frelka-horizon-v1/water');
  const grass = hex('#8b8858');
  const moss = hex('#65724a');
  const lava = hex('#4d524a');
  const gravel = hex('#9a978b');
  const gravelDark = hex('#6f6e68');
  const mist = hex('#d3e0e6');
  const waterTint = hex('#577b91');
  const riverTarget = 0.43;
  const lake = { x: 0.7, v: 4.4, ru: 0.62, rv: 1.2 };

  // A copy of what is painted so far: water mirrors the mountains and sky.
  const mirror = new Raster(W, H);
  mirror.data.set(canvas.data);

  for (let y = Math.floor(horizonY); y < H; y += 1) {
    const d = (y + 0.5 - horizonY) / (H - horizonY);
    const z = 1 / (d + 0.085);
    const fine = smoothstep(0.02, 0.35, d); // less detail where the ground recedes
    const edge = clamp01((y + 0.5 - horizonY) / 1.2);
    for (let x = 0; x < W; x += 1) {
      const u = (x / W - 0.5) * 2 * z;
      const v = z;

      // Land cover: broad drifts of grass and moss, older lava under moss
      // in patches, and fine strokes that lie flat with the ground.
      const zones = land.fbm(u * 0.55, v * 1.5, 4);
      const lavaField = smoothstep(0.12, 0.3, land.fbm(u * 0.7 + 12, v * 1.6, 4) + 0.08 * land.fbm(u * 4, v * 6, 2) * fine);
      let col = mixRgb(moss, grass, smoothstep(-0.35, 0.35, zones));
      col = mixRgb(col, lava, lavaField * 0.6);
      const strokes = land.fbm(u * 2.2, v * 16, 3);
      const swell = land.fbm(u * 0.9 + 5, v * 1.6 + 3, 3);
      const swellX = land.fbm(u * 0.9 + 5.04, v * 1.6 + 3, 3) - swell;
      const shade = 0.94 + fine * (0.14 * Math.tanh(swellX * 25) + 0.07 * strokes);
      col = [col[0] * shade, col[1] * shade, col[2] * shade];

      // Braided river: a wandering gravel plain threaded with channels,
      // narrowing into the valley between the mountains.
      const centre = (riverTarget - 0.5) * 2 * v + 0.5 * water.fbm(v * 0.45, 0.5, 3) * Math.min(1, v / 2) + 0.08 * (v - 1);
      const bedWidth = 0.2 + 0.1 * water.fbm(v * 0.35, 7.7, 3);
      let wet = 0;
      let near = 0;
      for (let k = 0; k < 5; k += 1) {
        const wander = water.fbm(v * 0.55 + k * 13.1, k * 3.3, 3);
        const channel = centre + bedWidth * 0.8 * wander;
        const w = (k === 0 ? 0.04 : 0.016) * (0.6 + 0.6 * smoothstep(-0.4, 0.4, water.fbm(v * 0.8, 20 + k, 2)));
        const off = Math.abs(u - channel);
        wet = Math.max(wet, smoothstep(w, w * 0.45, off));
        near = Math.max(near, smoothstep(w * 3.2, w, off));
      }
      // Gravel and sand where the channels wander, vegetated islands between.
      const gravelMask = clamp01(near * (0.75 + 0.5 * water.fbm(u * 4, v * 5, 3)));
      if (gravelMask > 0) {
        const stones = water.fbm(u * 9, v * 7, 3);
        col = mixRgb(col, mixRgb(gravelDark, gravel, 0.55 + 0.45 * stones), gravelMask * 0.9);
      }

      // Lake with a wandering shore.
      const lu = (u - (lake.x - 0.5) * 2 * v) / lake.ru;
      const lv = (v - lake.v) / lake.rv;
      const shore = 1 + 0.22 * water.fbm(lu * 1.6, lv * 1.6 + 40, 3);
      const lakeMask = smoothstep(shore, shore - 0.05, Math.sqrt(lu * lu + lv * lv));
      const waterMask = Math.max(wet, lakeMask);

      if (waterMask > 0) {
        const ripple = 2.2 * water.fbm(x / 8, y / 1.8, 2);
        const reflected = mirror.sample(x + ripple, 2 * horizonY - y - 3);
        let w = mixRgb(reflected, waterTint, 0.22 + 0.12 * d);
        const glint = smoothstep(0.3, 0.7, water.fbm(u * 5, v * 26, 3)) * 0.3;
        w = mixRgb(w, hex('#f1f5f6'), glint);
        col = mixRgb(col, w, waterMask);
      }

      // Aerial perspective: the far plain melts into the valley mist.
      const hazeAmount = 0.66 * Math.pow(1 - smoothstep(0, 0.6, d), 1.8) + 0.05;
      col = mixRgb(col, mist, hazeAmount);
      canvas.over(x, y, col, edge);
    }
  }

  drawForeground(canvas);
}

function drawForeground(canvas: Raster): void {
  const W = canvas.width;
  const H = canvas.height;
  const noise = new GradientNoise('frelka-horizon-v1/foreground');
  const dark = hex('#2c3324');
  const lit = hex('#5b6540');
  const straw = hex('#8c8559');
  const rim = hex('#a09a6a');
  for (let x = 0; x < W; x += 1) {
    const left = H * (0.83 + 0.22 * smoothstep(0, 0.46 * W, x)) + 9 * noise.fbm(x / 60, 1, 4) + 3 * noise.fbm(x / 9, 2, 2);
    const right = H * (0.885 + 0.16 * smoothstep(W, 0.64 * W, x)) + 7 * noise.fbm(x / 60, 9, 4) + 3 * noise.fbm(x / 9, 5, 2);
    const crest = Math.min(left, right);
    const litSide = left < right ? 0.6 : 0.4;
    for (let y = Math.max(0, Math.floor(crest - 2)); y < H; y += 1) {
      const coverage = clamp01(y + 0.5 - crest + 0.5);
      if (coverage <= 0) continue;
      const depth = y - crest;
      // Hummocks: rounded tussocks lit on top, dark between.
      const tuft = noise.billow(x / 16, y / 9, 4);
      const tuftLow = noise.billow(x / 16, (y + 2) / 9, 4);
      const patch = noise.fbm(x / 140, y / 50 + 20, 3);
      let col = mixRgb(dark, lit, clamp01(0.5 + 0.7 * patch + 1.8 * (tuftLow - tuft)));
      col = mixRgb(col, straw, smoothstep(0.1, 0.5, noise.fbm(x / 60, y / 25 + 4, 3)) * 0.45);
      col = mixRgb(col, rim, smoothstep(10, 0, depth) * litSide);
      col = mixRgb(col, hex('#c6d5dc'), lerp(0.14, 0, smoothstep(0, 140, depth)));
      canvas.over(x, y, col, coverage);
    }
  }
}
