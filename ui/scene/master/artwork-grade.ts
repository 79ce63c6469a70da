import { clamp01 } from '../../core/helpers';

/**
 * The artwork's lighting grade computed on pixels: the same brightness,
 * contrast and saturate functions the style sheet applies as a CSS filter
 * (in sRGB, in that order), then the tint laid over with the soft-light blend.
 * A graded copy lets the moving artwork carry no filter and no blend layer.
 */
export interface ArtworkGrade {
  brightness: number;
  contrast: number;
  saturation: number;
  /** CSS colour of the soft-light tint, e.g. "rgb(8 22 58 / 0.56)". */
  tint: string;
}

export interface TintColor {
  red: number;
  green: number;
  blue: number;
  alpha: number;
}

const TRANSPARENT: TintColor = { red: 0, green: 0, blue: 0, alpha: 0 };

/** Reads the "rgb(r g b / a)" and "rgba(r, g, b, a)" forms; anything else is no tint. */
export function parseTint(value: string): TintColor {
  const match = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)\s*(?:[,/]\s*([\d.]+)(%?)\s*)?\)$/i.exec(value.trim());
  if (!match) return TRANSPARENT;
  const channel = (text: string | undefined) => Math.min(255, Math.max(0, Number(text)));
  let alpha = match[4] === undefined ? 1 : Number(match[4]);
  if (match[5] === '%') alpha /= 100;
  if (![match[1], match[2], match[3]].every((text) => Number.isFinite(Number(text))) || !Number.isFinite(alpha)) return TRANSPARENT;
  return { red: channel(match[1]), green: channel(match[2]), blue: channel(match[3]), alpha: Math.min(1, Math.max(0, alpha)) };
}

export function gradeKey(grade: ArtworkGrade): string {
  return `${grade.brightness} ${grade.contrast} ${grade.saturation} ${grade.tint}`;
}

/** The CSS filter that shows the same grade live. */
export function gradeFilter(grade: ArtworkGrade): string {
  return `brightness(${grade.brightness}) contrast(${grade.contrast}) saturate(${grade.saturation})`;
}

export function isIdentityGrade(grade: ArtworkGrade): boolean {
  return grade.brightness === 1 && grade.contrast === 1 && grade.saturation === 1 && parseTint(grade.tint).alpha === 0;
}

/** Soft-light of a source channel over a backdrop channel, both 0..1. */
export function softLight(backdrop: number, source: number): number {
  if (source <= 0.5) return backdrop - (1 - 2 * source) * backdrop * (1 - backdrop);
  const d = backdrop <= 0.25 ? ((16 * backdrop - 12) * backdrop + 4) * backdrop : Math.sqrt(backdrop);
  return backdrop + (2 * source - 1) * (d - backdrop);
}

/** Brightness then contrast, per 8-bit channel value. */
function toneTable(grade: ArtworkGrade): Float32Array {
  const table = new Float32Array(256);
  for (let value = 0; value < 256; value += 1) {
    const bright = clamp01((value / 255) * grade.brightness);
    table[value] = clamp01(grade.contrast * bright - 0.5 * grade.contrast + 0.5);
  }
  return table;
}

/** The tint over an opaque backdrop, per 8-bit channel value, for one tint channel. */
function tintTable(source: number, alpha: number): Uint8ClampedArray {
  const table = new Uint8ClampedArray(256);
  for (let value = 0; value < 256; value += 1) {
    const backdrop = value / 255;
    table[value] = Math.round(((1 - alpha) * backdrop + alpha * softLight(backdrop, source)) * 255);
  }
  return table;
}

/** Grades RGBA pixels in place (alpha is kept). */
export function gradePixels(pixels: Uint8ClampedArray, grade: ArtworkGrade): void {
  const tone = toneTable(grade);
  const s = grade.saturation;
  // The saturate colour matrix CSS filters use.
  const m = [
    0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s,
    0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s,
    0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s,
  ] as const;
  const tint = parseTint(grade.tint);
  const tintRed = tintTable(tint.red / 255, tint.alpha);
  const tintGreen = tintTable(tint.green / 255, tint.alpha);
  const tintBlue = tintTable(tint.blue / 255, tint.alpha);
  const byte = (value: number) => Math.round(clamp01(value) * 255);
  for (let index = 0; index < pixels.length; index += 4) {
    const r = tone[pixels[index] as number] as number;
    const g = tone[pixels[index + 1] as number] as number;
    const b = tone[pixels[index + 2] as number] as number;
    pixels[index] = tintRed[byte(m[0] * r + m[1] * g + m[2] * b)] as number;
    pixels[index + 1] = tintGreen[byte(m[3] * r + m[4] * g + m[5] * b)] as number;
    pixels[index + 2] = tintBlue[byte(m[6] * r + m[7] * g + m[8] * b)] as number;
  }
}
