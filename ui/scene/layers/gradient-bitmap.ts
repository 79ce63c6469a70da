/**
 * Soft gradients baked once into small bitmaps. A software painter evaluates
 * every CSS gradient again, per pixel, on every repaint of the window; a
 * bitmap stretched over the same box is a plain copy, and these gradients are
 * soft enough that a small one scaled up looks the same.
 */

/** A radial gradient as `radial-gradient(ellipse RX RY at X Y, stops)`: fractions of the box. */
export interface EllipseGradient {
  at: readonly [number, number];
  radii: readonly [number, number];
  /** Offset along the radius (0 to 1) and a CSS colour. */
  stops: readonly (readonly [number, string])[];
}

/** A top-to-bottom linear gradient, as `linear-gradient(180deg, stops)`. */
export interface VerticalGradient {
  vertical: readonly (readonly [number, string])[];
}

export type SoftGradient = EllipseGradient | VerticalGradient;

const WIDTH = 256;
const HEIGHT = 160;
const baked = new Map<string, string>();

/**
 * The gradients (first on top, as CSS lists backgrounds) as a `url(…)` for a
 * background stretched to the box, or `none` where no canvas is available.
 */
export function gradientBitmap(layers: readonly SoftGradient[]): string {
  const key = JSON.stringify(layers);
  const known = baked.get(key);
  if (known) return known;
  const canvas = document.createElement('canvas');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const context = canvas.getContext('2d');
  if (!context) return 'none';
  for (const layer of [...layers].reverse()) {
    if ('vertical' in layer) {
      const gradient = context.createLinearGradient(0, 0, 0, HEIGHT);
      for (const [offset, colour] of layer.vertical) gradient.addColorStop(offset, colour);
      context.fillStyle = gradient;
      context.fillRect(0, 0, WIDTH, HEIGHT);
      continue;
    }
    const rx = layer.radii[0] * WIDTH;
    const ry = layer.radii[1] * HEIGHT;
    context.save();
    context.translate(layer.at[0] * WIDTH, layer.at[1] * HEIGHT);
    context.scale(1, ry / rx);
    const gradient = context.createRadialGradient(0, 0, 0, 0, 0, rx);
    for (const [offset, colour] of layer.stops) gradient.addColorStop(offset, colour);
    context.fillStyle = gradient;
    // The whole box in the squashed frame: the last stop's colour pads outside the ellipse.
    context.fillRect(-layer.at[0] * WIDTH, (-layer.at[1] * HEIGHT * rx) / ry, WIDTH, (HEIGHT * rx) / ry);
    context.restore();
  }
  const url = `url("${canvas.toDataURL('image/png')}")`;
  // The pixels live on in the data address; the canvas can go.
  canvas.width = 0;
  canvas.height = 0;
  baked.set(key, url);
  return url;
}
