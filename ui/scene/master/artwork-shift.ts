// Where the artwork sits: a slow ambient drift plus the pointer's lean,
// written in whole device pixels.

/**
 * The drift moves the artwork by well under a pixel a second, and every move
 * redraws the whole scene. Writing the shift only in whole device pixels keeps
 * the look and makes such redraws a few seconds apart.
 */
export function shiftStepPixels(): number {
  const ratio = typeof window !== 'undefined' ? window.devicePixelRatio : 1;
  return 1 / (Number.isFinite(ratio) && ratio > 0 ? ratio : 1);
}

export function quantize(value: number, step: number): number {
  return step > 0 ? Math.round(value / step) * step : value;
}

/** The artwork's shift in percent at a time since the start, with the pointer's lean (each −1…1). */
export function artworkShift(seconds: number, pointerX: number, pointerY: number, stepX: number, stepY: number): { x: number; y: number } {
  const driftX = Math.sin(0.08 * seconds) * 0.35;
  const driftY = Math.cos(0.06 * seconds) * 0.2;
  return { x: quantize(pointerX * 0.7 + driftX, stepX), y: quantize(pointerY * 0.45 + driftY, stepY) };
}
