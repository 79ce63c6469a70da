// Counts a drawn frame's pixels by colour: near the offline land colour, near
// the sea colour, or other (coast, labels, keyed imagery). Call it in the
// task that drew the frame (the drawing buffer is cleared once presented).

function rgb(hex: string): [number, number, number] {
  const value = Number.parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

export interface PixelCount {
  readonly land: number;
  readonly sea: number;
  readonly other: number;
  readonly blank: number;
}

export function countPixels(canvas: HTMLCanvasElement, colours: { land: string; sea: string }): PixelCount {
  const gl = canvas.getContext('webgl2');
  if (!gl) return { land: 0, sea: 0, other: 0, blank: 0 };
  const width = gl.drawingBufferWidth;
  const height = gl.drawingBufferHeight;
  const pixels = new Uint8Array(width * height * 4);
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  const land = rgb(colours.land);
  const sea = rgb(colours.sea);
  const near = (i: number, [r, g, b]: [number, number, number]) =>
    Math.abs(pixels[i]! - r) + Math.abs(pixels[i + 1]! - g) + Math.abs(pixels[i + 2]! - b) <= 12;
  const count = { land: 0, sea: 0, other: 0, blank: 0 };
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i + 3] === 0) count.blank += 1;
    else if (near(i, land)) count.land += 1;
    else if (near(i, sea)) count.sea += 1;
    else count.other += 1;
  }
  return count;
}
