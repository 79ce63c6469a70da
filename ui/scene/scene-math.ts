/** Folds any angle into 0..360. */
export function fold360(degrees: number): number {
  return ((degrees % 360) + 360) % 360;
}

/** Finite numbers only; anything else becomes the fallback. */
export function finiteOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

/** Fixed decimals with ".", and never "-0.0". */
export function fixed(value: number, decimals: number): string {
  const text = value.toFixed(decimals);
  return Number(text) === 0 ? (0).toFixed(decimals) : text;
}
