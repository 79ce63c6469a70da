import type { PrecipitationIntensity } from './precipitation-plan';
import { fallOffset, HEAVY_ROWS, LEGACY_ROW_OPACITY } from './snow-fall';
import { FLAKE_MODELS } from './snow-flakes';
import { PRECIPITATION_STEPS_PER_SECOND } from './rain-layer';

export interface SnowPicture {
  count: number;
  intensity: PrecipitationIntensity;
  /** Flakes stand at their resting rows (legacy look, reduced motion). */
  still: boolean;
  legacy: boolean;
  windPixels: number;
  speedFactor: number;
}

const BLUR = [0.35, 0.18, 0, 0];
const HEAVY_BLUR = [0.55, 0.24, 0, 0.16];

/** A round near-white dot with a faint glow, drawn once per row. */
function flakeSprite(diameter: number, blur: number, glow: number): HTMLCanvasElement {
  const radius = diameter / 2;
  const extent = Math.ceil(radius + glow + blur + 1);
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = extent * 2;
  const context = canvas.getContext('2d');
  if (!context) return canvas;
  const gradient = context.createRadialGradient(extent, extent, 0, extent, extent, radius + glow + blur);
  const core = radius / (radius + glow + blur);
  gradient.addColorStop(0, 'rgb(250 252 255 / 1)');
  gradient.addColorStop(Math.max(0, core - blur / (radius + glow + blur)), 'rgb(250 252 255 / 1)');
  gradient.addColorStop(Math.min(1, core + 0.02), `rgb(255 255 255 / ${glow > 4 ? 0.55 : 0.35})`);
  gradient.addColorStop(1, 'rgb(255 255 255 / 0)');
  context.fillStyle = gradient;
  context.fillRect(0, 0, canvas.width, canvas.height);
  return canvas;
}

/**
 * Paints the flake pool on one canvas. Hundreds of animated elements each
 * repaint on every frame in a software painter; one canvas of small sprites
 * draws the same fall for a fraction of the cost.
 */
export class SnowPainter {
  readonly canvas: HTMLCanvasElement;
  private readonly context: CanvasRenderingContext2D | null;
  private picture: SnowPicture = { count: 0, intensity: 'off', still: true, legacy: false, windPixels: 0, speedFactor: 1 };
  private sprites = new Map<string, HTMLCanvasElement>();
  private frame: number | null = null;
  private width = 0;
  private height = 0;
  private scale = 1;
  private resizeObserver: ResizeObserver | null = null;

  constructor(private readonly host: HTMLElement) {
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'snow-canvas';
    this.context = this.canvas.getContext('2d');
    host.append(this.canvas);
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(() => this.resize());
      this.resizeObserver.observe(host);
    }
    this.resize();
  }

  show(picture: SnowPicture): void {
    this.picture = picture;
    // A window-sized canvas is several megabytes: it exists only while flakes show.
    if (picture.count === 0) this.release();
    else this.resize();
    const animate = picture.count > 0 && !picture.still;
    if (animate && this.frame === null && typeof requestAnimationFrame === 'function') this.frame = requestAnimationFrame(this.onFrame);
    if (!animate) {
      this.cancel();
      this.draw(0);
    }
  }

  dispose(): void {
    this.cancel();
    this.resizeObserver?.disconnect();
    this.resizeObserver = null;
    this.canvas.remove();
    this.sprites.clear();
  }

  private cancel(): void {
    if (this.frame !== null) cancelAnimationFrame(this.frame);
    this.frame = null;
  }

  private lastDrawn = -Infinity;

  private readonly onFrame = (timestamp: number): void => {
    this.frame = requestAnimationFrame(this.onFrame);
    // About 30 draws a second, whatever the display's rate (see the style sheet).
    if (timestamp - this.lastDrawn < 1000 / PRECIPITATION_STEPS_PER_SECOND - 4) return;
    this.lastDrawn = timestamp;
    this.draw(timestamp / 1000);
  };

  private release(): void {
    if (this.canvas.width === 0) return;
    this.canvas.width = 0;
    this.canvas.height = 0;
    this.width = 0;
    this.height = 0;
  }

  private resize(): void {
    if (this.picture.count === 0) return;
    const ratio = Math.min(typeof devicePixelRatio === 'number' && devicePixelRatio > 0 ? devicePixelRatio : 1, 1.5);
    const width = this.host.clientWidth;
    const height = this.host.clientHeight;
    if (width === this.width && height === this.height && ratio === this.scale) return;
    this.width = width;
    this.height = height;
    this.scale = ratio;
    this.canvas.width = Math.max(1, Math.round(width * ratio));
    this.canvas.height = Math.max(1, Math.round(height * ratio));
    this.draw(performance.now() / 1000);
  }

  private sprite(depth: number, heavy: boolean, legacy: boolean): HTMLCanvasElement {
    const key = `${depth}:${heavy}:${legacy}`;
    let sprite = this.sprites.get(key);
    if (!sprite) {
      const model = FLAKE_MODELS.find((flake) => flake.depth === depth)!;
      const size = model.sizePixels * (heavy ? HEAVY_ROWS[depth]!.scale : 1) * this.scale;
      const blur = legacy ? 0 : (heavy ? HEAVY_BLUR : BLUR)[depth]! * this.scale;
      const glow = legacy ? 0 : (depth === 3 ? 6 : 3) * this.scale * 0.5;
      sprite = flakeSprite(size, blur, glow);
      this.sprites.set(key, sprite);
    }
    return sprite;
  }

  private draw(seconds: number): void {
    const context = this.context;
    if (!context || this.canvas.width === 0) return;
    context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    const { count, intensity, still, legacy, windPixels, speedFactor } = this.picture;
    if (count === 0) return;
    const heavy = intensity === 'heavy';
    const viewportHeight = typeof innerHeight === 'number' && innerHeight > 0 ? innerHeight : this.height;
    const restTop = -0.1 * this.height;
    for (let index = 0; index < count; index += 1) {
      const flake = FLAKE_MODELS[index]!;
      const sprite = this.sprite(flake.depth, heavy, legacy);
      let x = flake.xFraction * this.width;
      let y: number;
      if (still) {
        y = flake.yFraction * this.height;
      } else {
        const offset = fallOffset(flake, seconds, speedFactor, windPixels, viewportHeight);
        x += offset.x;
        y = restTop + offset.y;
      }
      const row = HEAVY_ROWS[flake.depth]!;
      context.globalAlpha = legacy ? LEGACY_ROW_OPACITY[flake.depth]! : heavy ? Math.min(flake.opacity + row.lift, row.cap) : flake.opacity;
      context.drawImage(sprite, Math.round(x * this.scale - sprite.width / 2), Math.round(y * this.scale - sprite.height / 2));
    }
    context.globalAlpha = 1;
  }
}
