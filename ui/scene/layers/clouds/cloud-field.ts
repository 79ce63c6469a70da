/** One cloud of a seeded field, in percent of its sky layer. */
export interface CloudFieldEntry {
  topPercent: number;
  leftPercent: number;
  /** Width in viewport-width units. */
  widthViewport: number;
  opacity: number;
  scale: number;
  rotationDegrees: number;
}

export type CloudType = 'cirrus' | 'stratocumulus' | 'stratus';

export const CIRRUS_FIELD_SEED = 'frelka-cirrus-field-v1';
export const STRATOCUMULUS_FIELD_SEED = 'frelka-stratocumulus-field-v1';
export const STRATUS_FIELD_SEED = 'frelka-stratus-field-v1';

/** 32-bit FNV-1a over the UTF-16 code units; 0 becomes 1. */
export function fnv1a(text: string): number {
  let hash = 2166136261;
  for (let index = 0; index < text.length; index += 1) {
    hash ^= text.charCodeAt(index);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash === 0 ? 1 : hash;
}

/** Mulberry32: fractions in [0, 1). */
export function mulberry32(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 1831565813) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function uniform(next: () => number): (a: number, b: number) => number {
  return (a, b) => a + (b - a) * next();
}

export function cirrusField(): CloudFieldEntry[] {
  const u = uniform(mulberry32(fnv1a(CIRRUS_FIELD_SEED)));
  return Array.from({ length: 6 }, () => {
    const topPercent = u(-7, 22);
    const leftPercent = u(-18, 68);
    const widthViewport = u(54, 82);
    const opacity = u(0.2, 0.3);
    const scale = u(0.86, 1.1);
    const rotationDegrees = u(-5, 5);
    return { topPercent, leftPercent, widthViewport, opacity, scale, rotationDegrees };
  });
}

export function stratocumulusField(): CloudFieldEntry[] {
  const u = uniform(mulberry32(fnv1a(STRATOCUMULUS_FIELD_SEED)));
  return Array.from({ length: 3 }, () => {
    const topPercent = u(-12, 6);
    const leftPercent = u(-12, 66);
    const widthViewport = u(32, 46);
    const opacity = u(0.42, 0.58);
    const rotationDegrees = u(-2, 2);
    return { topPercent, leftPercent, widthViewport, opacity, scale: 1, rotationDegrees };
  });
}

export function stratusField(): CloudFieldEntry[] {
  const u = uniform(mulberry32(fnv1a(STRATUS_FIELD_SEED)));
  return Array.from({ length: 3 }, () => {
    const topPercent = u(-5, 1);
    const leftPercent = u(-7, -2);
    const widthViewport = u(102, 110);
    const opacity = u(0.34, 0.42);
    return { topPercent, leftPercent, widthViewport, opacity, scale: 1, rotationDegrees: 0 };
  });
}
