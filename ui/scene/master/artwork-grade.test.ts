import { describe, expect, it } from 'vitest';
import { gradePixels, isIdentityGrade, parseTint, softLight, type ArtworkGrade } from './artwork-grade';

const NONE: ArtworkGrade = { brightness: 1, contrast: 1, saturation: 1, tint: 'transparent' };

function graded(rgb: [number, number, number], grade: Partial<ArtworkGrade>): number[] {
  const pixels = new Uint8ClampedArray([...rgb, 200]);
  gradePixels(pixels, { ...NONE, ...grade });
  return [...pixels];
}

describe('artwork grade on pixels', () => {
  it.each([
    ['no grade leaves pixels alone', [10, 128, 250], {}, [10, 128, 250, 200]],
    ['brightness scales', [200, 100, 0], { brightness: 0.5 }, [100, 50, 0, 200]],
    ['brightness clamps at white', [200, 100, 0], { brightness: 2 }, [255, 200, 0, 200]],
    ['contrast pivots on mid-grey', [64, 128, 191], { contrast: 2 }, [1, 128, 254, 200]],
    ['saturate 0 turns to luminance grey', [255, 0, 0], { saturation: 0 }, [54, 54, 54, 200]],
    ['saturate above 1 clamps each channel', [200, 100, 50], { saturation: 2 }, [255, 82, 0, 200]],
    ['a mid-grey soft-light tint changes nothing', [30, 128, 220], { tint: 'rgb(128 128 128 / 1)' }, [30, 128, 220, 200]],
    ['a dark tint darkens by its alpha', [128, 128, 128], { tint: 'rgb(0 0 0 / 0.5)' }, [96, 96, 96, 200]],
  ] as const)('%s', (_name, rgb, grade, expected) => {
    expect(graded([...rgb], grade)).toEqual(expected);
  });

  it('grades brightness before contrast, as the filter list does', () => {
    // contrast(brightness(x)): 0.5 × 0.8 = 0.4, then 2 × 0.4 − 0.5 = 0.3.
    expect(graded([204, 204, 204], { brightness: 0.5, contrast: 2 })).toEqual([77, 77, 77, 200]);
  });

  it('blends soft-light by the compositing formulas', () => {
    expect(softLight(0.2, 0.5)).toBeCloseTo(0.2, 10);
    expect(softLight(0.2, 0)).toBeCloseTo(0.2 - 0.2 * 0.8, 10);
    expect(softLight(0.2, 1)).toBeCloseTo(0.2 + (((16 * 0.2 - 12) * 0.2 + 4) * 0.2 - 0.2), 10);
    expect(softLight(0.64, 1)).toBeCloseTo(0.8, 10);
  });
});

describe('tint colours', () => {
  it.each([
    ['rgb(8 22 58 / 0.56)', { red: 8, green: 22, blue: 58, alpha: 0.56 }],
    ['rgba(255, 126, 82, 0.16)', { red: 255, green: 126, blue: 82, alpha: 0.16 }],
    ['rgb(10 20 30)', { red: 10, green: 20, blue: 30, alpha: 1 }],
    ['rgb(10 20 30 / 50%)', { red: 10, green: 20, blue: 30, alpha: 0.5 }],
    ['transparent', { red: 0, green: 0, blue: 0, alpha: 0 }],
    ['hsl(10 20% 30%)', { red: 0, green: 0, blue: 0, alpha: 0 }],
  ])('%s', (text, colour) => {
    expect(parseTint(text)).toEqual(colour);
  });

  it('counts only an ungraded, untinted artwork as the identity', () => {
    expect(isIdentityGrade(NONE)).toBe(true);
    expect(isIdentityGrade({ ...NONE, tint: 'rgb(255 246 220 / 0.025)' })).toBe(false);
  });
});
