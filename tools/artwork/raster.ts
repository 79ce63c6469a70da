// A floating-point RGBA picture (straight alpha, 0..1) and the few pixel
// helpers the painters share.

export type Rgb = readonly [number, number, number];

export const clamp01 = (v: number): number => (v < 0 ? 0 : v > 1 ? 1 : v);
export const lerp = (a: number, b: number, t: number): number => a + (b - a) * t;
export function smoothstep(edge0: number, edge1: number, v: number): number {
  const t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

export function hex(value: string): Rgb {
  const n = Number.parseInt(value.replace('#', ''), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
}

export function mixRgb(a: Rgb, b: Rgb, t: number): Rgb {
  return [lerp(a[0], b[0], t), lerp(a[1], b[1], t), lerp(a[2], b[2], t)];
}

export class Raster {
  readonly data: Float32Array;

  constructor(
    readonly width: number,
    readonly height: number,
  ) {
    this.data = new Float32Array(width * height * 4);
  }

  set(x: number, y: number, color: Rgb, alpha = 1): void {
    const i = (y * this.width + x) * 4;
    this.data[i] = color[0];
    this.data[i + 1] = color[1];
    this.data[i + 2] = color[2];
    this.data[i + 3] = alpha;
  }

  get(x: number, y: number): Rgb {
    const i = (y * this.width + x) * 4;
    return [this.data[i]!, this.data[i + 1]!, this.data[i + 2]!];
  }

  /** Bilinear read with clamped edges. */
  sample(x: number, y: number): Rgb {
    const cx = Math.min(this.width - 1.001, Math.max(0, x));
    const cy = Math.min(this.height - 1.001, Math.max(0, y));
    const x0 = Math.floor(cx);
    const y0 = Math.floor(cy);
    const fx = cx - x0;
    const fy = cy - y0;
    const out: [number, number, number] = [0, 0, 0];
    const w = this.width;
    for (let c = 0; c < 3; c += 1) {
      const a = this.data[(y0 * w + x0) * 4 + c]!;
      const b = this.data[(y0 * w + x0 + 1) * 4 + c]!;
      const d = this.data[((y0 + 1) * w + x0) * 4 + c]!;
      const e = this.data[((y0 + 1) * w + x0 + 1) * 4 + c]!;
      out[c] = lerp(lerp(a, b, fx), lerp(d, e, fx), fy);
    }
    return out;
  }

  /** Paints `color` over the opaque pixel with the given coverage. */
  over(x: number, y: number, color: Rgb, coverage: number): void {
    if (coverage <= 0) return;
    const i = (y * this.width + x) * 4;
    const a = coverage >= 1 ? 1 : coverage;
    this.data[i] = lerp(this.data[i]!, color[0], a);
    this.data[i + 1] = lerp(this.data[i + 1]!, color[1], a);
    this.data[i + 2] = lerp(this.data[i + 2]!, color[2], a);
    this.data[i + 3] = Math.max(this.data[i + 3]!, a);
  }
}

/** Separable box blur of one channel plane, repeated to approach a Gaussian. */
export function blurPlane(plane: Float32Array, width: number, height: number, radius: number, passes = 3): void {
  if (radius < 1) return;
  const r = Math.round(radius);
  const line = new Float32Array(Math.max(width, height));
  const run = (length: number, read: (i: number) => number, write: (i: number, v: number) => void): void => {
    for (let i = 0; i < length; i += 1) line[i] = read(i);
    let acc = 0;
    for (let i = -r; i <= r; i += 1) acc += line[Math.min(length - 1, Math.max(0, i))]!;
    for (let i = 0; i < length; i += 1) {
      write(i, acc / (2 * r + 1));
      acc += line[Math.min(length - 1, i + r + 1)]! - line[Math.max(0, i - r)]!;
    }
  };
  for (let p = 0; p < passes; p += 1) {
    for (let y = 0; y < height; y += 1) {
      run(width, (i) => plane[y * width + i]!, (i, v) => { plane[y * width + i] = v; });
    }
    for (let x = 0; x < width; x += 1) {
      run(height, (i) => plane[i * width + x]!, (i, v) => { plane[i * width + x] = v; });
    }
  }
}
