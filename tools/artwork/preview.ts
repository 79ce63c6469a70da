// Composites for judging the artwork by eye: each cloud over a night and a
// day sky, and a rough day and night scene with clouds over the backdrop.
import { createRandom } from './noise';
import { Raster, clamp01, hex, mixRgb, type Rgb } from './raster';

export function over(background: Rgb, cloud: Raster): Raster {
  const out = new Raster(cloud.width, cloud.height);
  for (let i = 0; i < cloud.width * cloud.height; i += 1) {
    const a = cloud.data[i * 4 + 3]!;
    for (let c = 0; c < 3; c += 1) out.data[i * 4 + c] = background[c]! * (1 - a) + cloud.data[i * 4 + c]! * a;
    out.data[i * 4 + 3] = 1;
  }
  return out;
}

export interface Placement {
  cloud: Raster;
  /** Left, top and width as fractions of the scene; height keeps the aspect, squashed about the middle. */
  left: number;
  top: number;
  width: number;
  opacity: number;
  squash?: number;
}

export interface Grade {
  brightness: number;
  contrast: number;
  saturation: number;
  tint: Rgb;
  tintAlpha: number;
  cloudBrightness: number;
}

export const DAY: Grade = { brightness: 1, contrast: 1, saturation: 1, tint: hex('#fff6dc'), tintAlpha: 0.025, cloudBrightness: 1 };
export const NIGHT: Grade = { brightness: 0.36, contrast: 1.18, saturation: 0.56, tint: hex('#08163a'), tintAlpha: 0.56, cloudBrightness: 0.3 };

function graded(c: Rgb, g: Grade): Rgb {
  let r = c.map((v) => v * g.brightness) as unknown as [number, number, number];
  r = r.map((v) => (v - 0.5) * g.contrast + 0.5) as unknown as [number, number, number];
  const l = 0.2126 * r[0] + 0.7152 * r[1] + 0.0722 * r[2];
  r = r.map((v) => l + (v - l) * g.saturation) as unknown as [number, number, number];
  return r.map(clamp01) as unknown as Rgb;
}

function softLight(base: number, blend: number): number {
  return blend <= 0.5 ? base - (1 - 2 * blend) * base * (1 - base) : base + (2 * blend - 1) * ((base <= 0.25 ? ((16 * base - 12) * base + 4) * base : Math.sqrt(base)) - base);
}

/** A rough stand-in for the master scene: backdrop by cover, then clouds. */
export function scene(backdrop: Raster, clouds: readonly Placement[], grade: Grade, width = 1600, height = 1000): Raster {
  const out = new Raster(width, height);
  const scale = Math.max(width / backdrop.width, height / backdrop.height);
  const ox = (backdrop.width * scale - width) / 2;
  const oy = (backdrop.height * scale - height) / 2;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      let c = graded(backdrop.sample((x + ox) / scale, (y + oy) / scale), grade);
      c = mixRgb(c, [softLight(c[0], grade.tint[0]), softLight(c[1], grade.tint[1]), softLight(c[2], grade.tint[2])], grade.tintAlpha);
      out.set(x, y, c);
    }
  }
  for (const p of clouds) {
    const w = p.width * width;
    const h = (w * p.cloud.height) / p.cloud.width * (p.squash ?? 1);
    const left = p.left * width;
    const top = p.top * height + ((w * p.cloud.height) / p.cloud.width - h) / 2;
    for (let y = Math.max(0, Math.floor(top)); y < Math.min(height, top + h); y += 1) {
      for (let x = Math.max(0, Math.floor(left)); x < Math.min(width, left + w); x += 1) {
        const cx = Math.min(p.cloud.width - 1, Math.max(0, ((x - left) / w) * (p.cloud.width - 1)));
        const cy = Math.min(p.cloud.height - 1, Math.max(0, ((y - top) / h) * (p.cloud.height - 1)));
        const i = (Math.round(cy) * p.cloud.width + Math.round(cx)) * 4;
        const a = p.cloud.data[i + 3]! * p.opacity;
        if (a <= 0) continue;
        const col = p.cloud.get(Math.round(cx), Math.round(cy)).map((v) => v * grade.cloudBrightness) as unknown as Rgb;
        out.over(x, y, col, a);
      }
    }
  }
  return out;
}

/** Cloud placements as the scene lays them out for a given cover. */
export function fieldPlacements(cirrus: Raster, stratocumulus: readonly Raster[], stratus: readonly Raster[], cover: number): Placement[] {
  const out: Placement[] = [];
  const rootOpacity = 0.5 + 0.5 * cover;
  const cirrusRandom = createRandom('frelka-cirrus-field-v1');
  const cirrusCount = cover <= 0.04 ? 0 : Math.min(6, Math.max(1, Math.ceil(cover * 6)));
  for (let i = 0; i < 6; i += 1) {
    const u = (a: number, b: number): number => a + (b - a) * cirrusRandom();
    const top = u(-7, 22), left = u(-18, 68), width = u(54, 82), opacity = u(0.2, 0.3);
    u(0, 1); u(0, 1);
    if (i < cirrusCount) out.push({ cloud: cirrus, left: left / 100, top: -0.1 + 0.48 * (top / 100), width: width / 100, opacity: (opacity + 0.34 * cover) * rootOpacity });
  }
  const midRandom = createRandom('frelka-stratocumulus-field-v1');
  const midCount = cover <= 0.04 ? 0 : Math.min(3, Math.max(1, Math.ceil(cover * 3)));
  for (let i = 0; i < 3; i += 1) {
    const u = (a: number, b: number): number => a + (b - a) * midRandom();
    const top = u(-12, 6), left = u(-12, 66), width = u(32, 46), opacity = u(0.42, 0.58);
    u(0, 1);
    if (i < midCount) out.push({ cloud: stratocumulus[i % 3]!, left: left / 100, top: 0.14 + 0.26 * (top / 100), width: width / 100, opacity: (opacity + 0.28 * cover) * rootOpacity });
  }
  const lowRandom = createRandom('frelka-stratus-field-v1');
  const lowCount = cover >= 0.9 ? 3 : cover >= 0.78 ? 2 : cover >= 0.65 ? 1 : 0;
  const layerOpacity = [1, 0.82, 0.7];
  for (let i = 0; i < 3; i += 1) {
    const u = (a: number, b: number): number => a + (b - a) * lowRandom();
    const top = u(-5, 1), left = u(-7, -2), width = u(102, 110), opacity = u(0.34, 0.42);
    if (i < lowCount) out.push({ cloud: stratus[i % 3]!, left: left / 100, top: 0.255 + 0.42 * (top / 100) - 0.02, width: width / 100, opacity: (opacity + 0.12 * cover) * layerOpacity[i]! * rootOpacity, squash: 0.22 });
  }
  return out;
}
