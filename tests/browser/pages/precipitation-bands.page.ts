// The rain and snow painters on a canvas of their own, stepped by hand: the
// picture a step paints band by band against the one it paints whole.
import { RainPainter } from '../../../ui/scene/layers/precipitation/rain-painter';
import { SnowPainter } from '../../../ui/scene/layers/precipitation/snow-painter';
import { rainMotion } from '../../../ui/scene/layers/precipitation/precipitation-plan';

interface Stepped {
  canvas: HTMLCanvasElement;
  drawBand(seconds: number, band: number, bands: number): void;
  dispose(): void;
}

class SteppedRain extends RainPainter {
  override drawBand(seconds: number, band: number, bands: number): void {
    super.drawBand(seconds, band, bands);
  }
}

class SteppedSnow extends SnowPainter {
  override drawBand(seconds: number, band: number, bands: number): void {
    super.drawBand(seconds, band, bands);
  }
}

function host(): HTMLElement {
  const element = document.createElement('div');
  element.style.cssText = 'position:fixed;left:0;top:0;width:640px;height:400px';
  document.body.append(element);
  return element;
}

function painter(kind: 'rain' | 'snow'): Stepped {
  // The test steps the painter itself; its own frame loop stays idle.
  window.requestAnimationFrame = () => 1;
  window.cancelAnimationFrame = () => {};
  if (kind === 'rain') {
    const rain = new SteppedRain(host());
    rain.show({ intensity: 'heavy', still: false, motion: rainMotion(9, 160) });
    return rain;
  }
  const snow = new SteppedSnow(host());
  snow.show({ count: 760, intensity: 'heavy', still: false, legacy: false, windPixels: 40, speedFactor: 1.2 });
  return snow;
}

function pixels(canvas: HTMLCanvasElement): Uint8ClampedArray {
  return canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
}

/**
 * Largest difference per pixel row between two pictures of one canvas, in
 * premultiplied channels: the colour of a nearly clear pixel says nothing.
 */
function rowDifferences(canvas: HTMLCanvasElement, a: Uint8ClampedArray, b: Uint8ClampedArray): number[] {
  const rowBytes = canvas.width * 4;
  return Array.from({ length: canvas.height }, (_, row) => {
    let most = 0;
    for (let pixel = row * rowBytes; pixel < (row + 1) * rowBytes; pixel += 4) {
      most = Math.max(most, Math.abs(a[pixel + 3]! - b[pixel + 3]!));
      for (let channel = 0; channel < 3; channel += 1) {
        most = Math.max(most, Math.abs(a[pixel + channel]! * a[pixel + 3]! - b[pixel + channel]! * b[pixel + 3]!) / 255);
      }
    }
    return Math.round(most);
  });
}

export interface BandedFigures {
  height: number;
  /** All bands stepped at one time against the whole picture at that time. */
  assembled: number[];
  /** One band stepped over an older whole picture: against the older, and against the newer picture. */
  againstOlder: number[];
  againstNewer: number[];
}

export function banded(kind: 'rain' | 'snow', bands: number, band: number): BandedFigures {
  const stepped = painter(kind);
  const { canvas } = stepped;
  stepped.drawBand(4.2, 0, 1);
  const newer = pixels(canvas);
  stepped.drawBand(3.1, 0, 1);
  const older = pixels(canvas);
  for (let index = 0; index < bands; index += 1) stepped.drawBand(4.2, index, bands);
  const assembled = rowDifferences(canvas, pixels(canvas), newer);
  stepped.drawBand(3.1, 0, 1);
  stepped.drawBand(4.2, band, bands);
  const after = pixels(canvas);
  const figures = { height: canvas.height, assembled, againstOlder: rowDifferences(canvas, after, older), againstNewer: rowDifferences(canvas, after, newer) };
  stepped.dispose();
  return figures;
}
