// Seeded, platform-independent noise for the artwork generator. Only integer
// hashing and arithmetic are used (no Math.sin), so every run and every
// machine draws the same pictures.

/** 32-bit FNV-1a over the UTF-16 code units of a string; never 0. */
export function hashString(text: string): number {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i += 1) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash === 0 ? 1 : hash;
}

/** Mulberry32: fractions in [0, 1). */
export function createRandom(seed: string): () => number {
  let state = hashString(seed);
  return () => {
    state = (state + 1831565813) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Integer hash of a lattice point, used for per-pixel dither and scatter. */
export function hash2(x: number, y: number, salt = 0): number {
  let h = Math.imul(x | 0, 374761393) + Math.imul(y | 0, 668265263) + Math.imul(salt | 0, 2246822519);
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
}

const fade = (t: number): number => t * t * t * (t * (t * 6 - 15) + 10);

// Octaves are rotated against each other so the lattice never lines up.
const ROTATE_COS = 0.8;
const ROTATE_SIN = 0.6;

/** Two-dimensional gradient noise with fractal sums, built from one seed. */
export class GradientNoise {
  private readonly permutation = new Uint16Array(512);
  private readonly gradients = new Float64Array(512);

  constructor(seed: string) {
    const random = createRandom(seed);
    const table = Array.from({ length: 256 }, (_, i) => i);
    for (let i = 255; i > 0; i -= 1) {
      const j = Math.floor(random() * (i + 1));
      [table[i], table[j]] = [table[j]!, table[i]!];
    }
    for (let i = 0; i < 512; i += 1) this.permutation[i] = table[i & 255]!;
    // Unit gradients spread evenly round the circle, without trigonometry.
    for (let i = 0; i < 256; i += 1) {
      let gx = random() * 2 - 1;
      let gy = random() * 2 - 1;
      let length = Math.sqrt(gx * gx + gy * gy);
      while (length < 0.2 || length > 1) {
        gx = random() * 2 - 1;
        gy = random() * 2 - 1;
        length = Math.sqrt(gx * gx + gy * gy);
      }
      this.gradients[i * 2] = gx / length;
      this.gradients[i * 2 + 1] = gy / length;
    }
  }

  /** One octave, roughly in [-1, 1]. */
  sample(x: number, y: number): number {
    const x0 = Math.floor(x);
    const y0 = Math.floor(y);
    const fx = x - x0;
    const fy = y - y0;
    const p = this.permutation;
    const xi = x0 & 255;
    const yi = y0 & 255;
    const dot = (ix: number, iy: number, dx: number, dy: number): number => {
      const g = p[p[(xi + ix) & 255]! + ((yi + iy) & 255)]! * 2;
      return this.gradients[g]! * dx + this.gradients[g + 1]! * dy;
    };
    const u = fade(fx);
    const v = fade(fy);
    const a = dot(0, 0, fx, fy);
    const b = dot(1, 0, fx - 1, fy);
    const c = dot(0, 1, fx, fy - 1);
    const d = dot(1, 1, fx - 1, fy - 1);
    const top = a + (b - a) * u;
    const bottom = c + (d - c) * u;
    return (top + (bottom - top) * v) * 1.41;
  }

  /** Fractal sum normalised to roughly [-1, 1]. */
  fbm(x: number, y: number, octaves: number, gain = 0.5, lacunarity = 2.03): number {
    let sum = 0;
    let amplitude = 1;
    let norm = 0;
    let px = x;
    let py = y;
    for (let i = 0; i < octaves; i += 1) {
      sum += this.sample(px, py) * amplitude;
      norm += amplitude;
      amplitude *= gain;
      const rx = (ROTATE_COS * px - ROTATE_SIN * py) * lacunarity + 17.3;
      const ry = (ROTATE_SIN * px + ROTATE_COS * py) * lacunarity - 9.1;
      px = rx;
      py = ry;
    }
    return sum / norm;
  }

  /** Ridged fractal in [0, 1]: sharp crests where the noise crosses zero. */
  ridged(x: number, y: number, octaves: number, gain = 0.5, lacunarity = 2.03): number {
    let sum = 0;
    let amplitude = 1;
    let norm = 0;
    let weight = 1;
    let px = x;
    let py = y;
    for (let i = 0; i < octaves; i += 1) {
      let n = 1 - Math.abs(this.sample(px, py));
      n *= n;
      n *= weight;
      weight = Math.min(1, Math.max(0, n * 1.6));
      sum += n * amplitude;
      norm += amplitude;
      amplitude *= gain;
      const rx = (ROTATE_COS * px - ROTATE_SIN * py) * lacunarity + 17.3;
      const ry = (ROTATE_SIN * px + ROTATE_COS * py) * lacunarity - 9.1;
      px = rx;
      py = ry;
    }
    return sum / norm;
  }

  /** Billowy fractal in [0, 1]: rounded puffs, as in heaped cloud. */
  billow(x: number, y: number, octaves: number, gain = 0.5, lacunarity = 2.03): number {
    let sum = 0;
    let amplitude = 1;
    let norm = 0;
    let px = x;
    let py = y;
    for (let i = 0; i < octaves; i += 1) {
      sum += Math.abs(this.sample(px, py)) * amplitude;
      norm += amplitude;
      amplitude *= gain;
      const rx = (ROTATE_COS * px - ROTATE_SIN * py) * lacunarity + 17.3;
      const ry = (ROTATE_SIN * px + ROTATE_COS * py) * lacunarity - 9.1;
      px = rx;
      py = ry;
    }
    return sum / norm;
  }
}
