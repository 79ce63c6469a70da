import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { CLOUD_ARTWORK, drawCirrus, drawStratocumulus, drawStratus } from './clouds';
import { readWebpInfo, toRgba8 } from './encode';
import { HORIZON_HEIGHT, HORIZON_WIDTH } from './horizon';
import { GradientNoise, createRandom, hashString } from './noise';
import { Raster } from './raster';

const assets = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'ui', 'assets');

describe('seeded noise', () => {
  it('hashes with 32-bit FNV-1a', () => {
    expect(hashString('')).toBe(2166136261);
    expect(hashString('a')).toBe(0xe40c292c);
    expect(hashString('foobar')).toBe(0xbf9cf968);
  });

  it('repeats exactly for one seed and differs between seeds', () => {
    const a = createRandom('frelka');
    const b = createRandom('frelka');
    const seqA = Array.from({ length: 8 }, () => a());
    expect(Array.from({ length: 8 }, () => b())).toEqual(seqA);
    expect(seqA.every((v) => v >= 0 && v < 1)).toBe(true);
    expect(createRandom('other')()).not.toBe(seqA[0]);

    const n1 = new GradientNoise('ridge');
    const n2 = new GradientNoise('ridge');
    const points = [[0.3, 0.7], [12.25, -3.5], [101.1, 77.9]] as const;
    for (const [x, y] of points) {
      expect(n2.fbm(x, y, 5)).toBe(n1.fbm(x, y, 5));
      expect(n2.ridged(x, y, 4)).toBe(n1.ridged(x, y, 4));
    }
    expect(new GradientNoise('valley').fbm(12.25, -3.5, 5)).not.toBe(n1.fbm(12.25, -3.5, 5));
  });

  it('stays within its ranges', () => {
    const n = new GradientNoise('range');
    for (let i = 0; i < 2000; i += 1) {
      const x = i * 0.173;
      const y = i * 0.311;
      expect(Math.abs(n.fbm(x, y, 5))).toBeLessThanOrEqual(1.05);
      const r = n.ridged(x, y, 4);
      expect(r).toBeGreaterThanOrEqual(0);
      expect(r).toBeLessThanOrEqual(1);
    }
  });
});

describe('cloud painting', () => {
  const small = [
    ['cirrus', () => drawCirrus(160, 54)],
    ['stratocumulus', () => drawStratocumulus(2, 200, 75)],
    ['stratus', () => drawStratus(3, 210, 73)],
  ] as const;

  it.each(small)('%s draws the same pixels every run', (_name, draw) => {
    expect(draw().data).toEqual(draw().data);
  });

  it.each(small)('%s fades to full transparency at every border and holds some cloud', (_name, draw) => {
    const r = draw();
    const alpha = (x: number, y: number): number => r.data[(y * r.width + x) * 4 + 3]!;
    for (let x = 0; x < r.width; x += 1) {
      expect(alpha(x, 0)).toBe(0);
      expect(alpha(x, r.height - 1)).toBe(0);
    }
    for (let y = 0; y < r.height; y += 1) {
      expect(alpha(0, y)).toBe(0);
      expect(alpha(r.width - 1, y)).toBe(0);
    }
    let peak = 0;
    for (let i = 3; i < r.data.length; i += 4) peak = Math.max(peak, r.data[i]!);
    expect(peak).toBeGreaterThan(0.5);
  });
});

describe('quantising', () => {
  it('keeps clear and solid alpha exact while dithering colour', () => {
    const r = new Raster(64, 4);
    for (let x = 0; x < 64; x += 1) {
      r.set(x, 0, [0.5, 0.5, 0.5], 0);
      r.set(x, 1, [0.5, 0.5, 0.5], 1);
      r.set(x, 2, [0, 1, 0.2], 0.5);
      r.set(x, 3, [1, 1, 1], 1);
    }
    const bytes = toRgba8(r);
    const row = (y: number, c: number): number[] => Array.from({ length: 64 }, (_, x) => bytes[(y * 64 + x) * 4 + c]!);
    expect(new Set(row(0, 3))).toEqual(new Set([0]));
    expect(new Set(row(1, 3))).toEqual(new Set([255]));
    expect(new Set(row(3, 0))).toEqual(new Set([255]));
    expect(row(2, 3).every((a) => a >= 127 && a <= 129)).toBe(true);
  });
});

describe('committed artwork', () => {
  const expected = [
    { name: 'frelka-horizon-v1', width: HORIZON_WIDTH, height: HORIZON_HEIGHT, alpha: false },
    ...CLOUD_ARTWORK.map((c) => ({ name: c.name, width: c.width, height: c.height, alpha: true })),
  ];

  it.each(expected)('$name.webp is $width x $height, alpha $alpha', ({ name, width, height, alpha }) => {
    expect(readWebpInfo(readFileSync(join(assets, `${name}.webp`)))).toEqual({ width, height, alpha });
  });

  it('has the sizes the scene expects and stays well under its budget', () => {
    expect([HORIZON_WIDTH, HORIZON_HEIGHT]).toEqual([1536, 1024]);
    expect(CLOUD_ARTWORK.map((c) => c.name)).toEqual([
      'cirrus-01', 'stratocumulus-01', 'stratocumulus-02', 'stratocumulus-03', 'stratus-01', 'stratus-02', 'stratus-03',
    ]);
    const total = readdirSync(assets)
      .filter((f) => expected.some((e) => `${e.name}.webp` === f))
      .reduce((sum, f) => sum + readFileSync(join(assets, f)).length, 0);
    expect(total).toBeLessThan(4.5 * 1024 * 1024);
  });

  it('rejects files that are not WebP', () => {
    expect(() => readWebpInfo(new Uint8Array(40))).toThrow('Not a WebP file.');
  });
});
