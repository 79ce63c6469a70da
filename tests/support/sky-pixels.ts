// Pixel statistics of a screenshot, computed inside a page (chromium or the
// program's own web view) so no image decoder is needed on the Node side.

export interface Region {
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface RegionStats {
  /** Mean luminance 0..1. */
  luminance: number;
  /** Mean saturation (max − min channel) 0..1. */
  saturation: number;
  /** Standard deviation of luminance: texture and contrast. */
  contrast: number;
  /** Share of pixels brighter than their 7 × 7 neighbourhood by 0.12: flakes, streak heads. */
  specks: number;
  /** Mean luminance step between pixels two apart across a row: fine streaks. */
  grain: number;
}

/** Regions of a 1280 × 800 window that avoid the hero card. */
export const SKY_REGIONS: readonly Region[] = [
  { name: 'sky', x: 700, y: 240, width: 560, height: 90 },
  { name: 'ridges', x: 0, y: 380, width: 1280, height: 140 },
  { name: 'ground', x: 0, y: 560, width: 1280, height: 220 },
  { name: 'frame', x: 0, y: 0, width: 1280, height: 800 },
];

/** The same looks in the program window, where the full dashboard covers the left and the bottom. */
export const WINDOW_SKY_REGIONS: readonly Region[] = [
  { name: 'sky', x: 700, y: 140, width: 560, height: 190 },
  { name: 'ridges', x: 660, y: 380, width: 600, height: 130 },
  { name: 'ground', x: 660, y: 400, width: 600, height: 130 },
  { name: 'frame', x: 660, y: 100, width: 620, height: 430 },
];

/** Source of an async function (dataUrl, regions) => Record<name, RegionStats>, for page.evaluate or WebDriver. */
export const REGION_STATS_SOURCE = `async (dataUrl, regions) => {
  const image = new Image();
  await new Promise((resolve, reject) => { image.onload = resolve; image.onerror = reject; image.src = dataUrl; });
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(image, 0, 0);
  const result = {};
  for (const region of regions) {
    const { data, width, height } = context.getImageData(region.x, region.y, region.width, region.height);
    const lum = new Float32Array(width * height);
    let sum = 0, sat = 0;
    for (let i = 0; i < width * height; i += 1) {
      const r = data[i * 4] / 255, g = data[i * 4 + 1] / 255, b = data[i * 4 + 2] / 255;
      lum[i] = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      sum += lum[i];
      sat += Math.max(r, g, b) - Math.min(r, g, b);
    }
    const mean = sum / lum.length;
    let variance = 0;
    for (let i = 0; i < lum.length; i += 1) variance += (lum[i] - mean) ** 2;
    let specks = 0, tested = 0;
    for (let y = 3; y < height - 3; y += 2) {
      for (let x = 3; x < width - 3; x += 2) {
        let around = 0;
        for (let dy = -3; dy <= 3; dy += 3) for (let dx = -3; dx <= 3; dx += 3) around += lum[(y + dy) * width + x + dx];
        tested += 1;
        if (lum[y * width + x] - around / 9 > 0.12) specks += 1;
      }
    }
    let grain = 0;
    for (let y = 0; y < height; y += 1) for (let x = 0; x < width - 2; x += 1) grain += Math.abs(lum[y * width + x] - lum[y * width + x + 2]);
    result[region.name] = { luminance: mean, saturation: sat / lum.length, contrast: Math.sqrt(variance / lum.length), specks: specks / tested, grain: grain / (height * (width - 2)) };
  }
  return result;
}`;
