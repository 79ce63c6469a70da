import type { PrecipitationIntensity } from './precipitation-plan';
import { fallOffset, HEAVY_ROWS, LEGACY_ROW_OPACITY } from './snow-fall';
import { FLAKE_MODELS } from './snow-flakes';
import { PrecipitationCanvas, type PaintRows } from './precipitation-canvas';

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

/** Paints the flake pool on one canvas: four rows of round sprites. */
export class SnowPainter extends PrecipitationCanvas {
  private picture: SnowPicture = { count: 0, intensity: 'off', still: true, legacy: false, windPixels: 0, speedFactor: 1 };
  private sprites = new Map<string, HTMLCanvasElement>();

  constructor(host: HTMLElement, onPace?: (stepsPerSecond: number, bands: number) => void) {
    super(host, 'snow-canvas', onPace);
  }

  show(picture: SnowPicture): void {
    this.picture = picture;
    this.refresh(picture.count > 0 && !picture.still);
  }

  override dispose(): void {
    super.dispose();
    this.sprites.clear();
  }

  protected get drawing(): boolean {
    return this.picture.count > 0;
  }

  protected override rescaled(): void {
    this.sprites.clear();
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

  protected paint(context: CanvasRenderingContext2D, seconds: number, rows: PaintRows): void {
    const { count, intensity, still, legacy, windPixels, speedFactor } = this.picture;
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
      const halfHeight = sprite.height / 2 / this.scale;
      if (y + halfHeight < rows.top || y - halfHeight > rows.bottom) continue;
      const row = HEAVY_ROWS[flake.depth]!;
      context.globalAlpha = legacy ? LEGACY_ROW_OPACITY[flake.depth]! : heavy ? Math.min(flake.opacity + row.lift, row.cap) : flake.opacity;
      context.drawImage(sprite, Math.round(x * this.scale - sprite.width / 2), Math.round(y * this.scale - sprite.height / 2));
    }
  }
}
