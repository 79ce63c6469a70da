import { clamp01 } from '../../../core/helpers';
import { releaseBuffer } from '../../kit/release-memory';

/** The cloud lighting of the style sheet: sky phase and precipitation. */
export interface CloudLight {
  brightness: number;
  contrast: number;
  saturation: number;
  warmth: number;
}

export interface CloudShape {
  /** Width and height of the element's own box, in pixels. */
  width: number;
  height: number;
  rotationDegrees: number;
  scale: number;
  /** Vertical squash about the top edge and lift in parts of the height (stratus). */
  squash: number;
  lift: number;
}

export interface BakedCloud {
  url: string;
  width: number;
  height: number;
  /** Where the baked box sits against the element's own box. */
  dx: number;
  dy: number;
}

/** brightness, contrast, saturate and sepia as the CSS filter functions compute them. */
export function lightPixels(data: Uint8ClampedArray, light: CloudLight): void {
  const s = light.saturation;
  const m = [
    0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s,
    0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s,
    0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s,
  ];
  const w = light.warmth;
  const sepia = [
    0.393 + 0.607 * (1 - w), 0.769 - 0.769 * (1 - w), 0.189 - 0.189 * (1 - w),
    0.349 - 0.349 * (1 - w), 0.686 + 0.314 * (1 - w), 0.168 - 0.168 * (1 - w),
    0.272 - 0.272 * (1 - w), 0.534 - 0.534 * (1 - w), 0.131 + 0.869 * (1 - w),
  ];
  const tone = (value: number) => clamp01(light.contrast * clamp01(value * light.brightness) - 0.5 * light.contrast + 0.5);
  for (let index = 0; index < data.length; index += 4) {
    if (data[index + 3] === 0) continue;
    const r0 = tone(data[index]! / 255);
    const g0 = tone(data[index + 1]! / 255);
    const b0 = tone(data[index + 2]! / 255);
    const r1 = clamp01(m[0]! * r0 + m[1]! * g0 + m[2]! * b0);
    const g1 = clamp01(m[3]! * r0 + m[4]! * g0 + m[5]! * b0);
    const b1 = clamp01(m[6]! * r0 + m[7]! * g0 + m[8]! * b0);
    data[index] = 255 * clamp01(sepia[0]! * r1 + sepia[1]! * g1 + sepia[2]! * b1);
    data[index + 1] = 255 * clamp01(sepia[3]! * r1 + sepia[4]! * g1 + sepia[5]! * b1);
    data[index + 2] = 255 * clamp01(sepia[6]! * r1 + sepia[7]! * g1 + sepia[8]! * b1);
  }
}

/**
 * Draws a cloud at the size, turn and light it shows with, once. Painted
 * from a 2000-pixel source through a filter and a rotation, twelve clouds
 * made every repaint of a software painter several times slower; the baked
 * copy is drawn as it is, moved only by the drift.
 */
export async function bakeCloud(image: HTMLImageElement, shape: CloudShape, light: CloudLight): Promise<BakedCloud | null> {
  try {
    const w = shape.width * shape.scale;
    const h = shape.height * shape.scale * shape.squash;
    if (!(w > 1 && h > 1)) return null;
    const angle = (shape.rotationDegrees * Math.PI) / 180;
    const width = Math.ceil(Math.abs(w * Math.cos(angle)) + Math.abs(h * Math.sin(angle))) + 2;
    const height = Math.ceil(Math.abs(w * Math.sin(angle)) + Math.abs(h * Math.cos(angle))) + 2;
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) return null;
    context.translate(width / 2, height / 2);
    context.rotate(angle);
    context.drawImage(image, -w / 2, -h / 2, w, h);
    const pixels = context.getImageData(0, 0, width, height);
    lightPixels(pixels.data, light);
    context.putImageData(pixels, 0, 0);
    releaseBuffer(pixels.data.buffer);
    const blob = await new Promise<Blob | null>((done) => canvas.toBlob(done, 'image/png'));
    // The pixels live on in the blob; the canvas's own buffer can go now.
    canvas.width = 0;
    canvas.height = 0;
    if (!blob) return null;
    // The same centre as the element's box (for stratus: squashed from the top, lifted).
    const centreY = shape.squash === 1 ? shape.height / 2 : h / 2 - shape.lift * shape.height;
    return { url: URL.createObjectURL(blob), width, height, dx: shape.width / 2 - width / 2, dy: centreY - height / 2 };
  } catch {
    return null;
  }
}
