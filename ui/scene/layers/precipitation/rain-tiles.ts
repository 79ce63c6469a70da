import type { PrecipitationIntensity } from './precipitation-plan';

interface Streaks {
  spacing: number;
  alpha: number;
  lineWidth: number;
}

type Tiles = readonly [number, number][];

const NEAR_STREAKS: readonly Streaks[] = [
  { spacing: 43, alpha: 0.23, lineWidth: 2 },
  { spacing: 71, alpha: 0.15, lineWidth: 1 },
  { spacing: 104, alpha: 0.11, lineWidth: 1 },
];

const FAR_STREAKS: readonly Streaks[] = [
  { spacing: 63, alpha: 0.16, lineWidth: 1 },
  { spacing: 98, alpha: 0.1, lineWidth: 1 },
  { spacing: 137, alpha: 0.08, lineWidth: 1 },
];

const NEAR_TILES: Record<'base' | 'moderate' | 'heavy', Tiles> = {
  base: [[61, 118], [97, 166], [143, 226]],
  moderate: [[55, 106], [86, 148], [126, 202]],
  heavy: [[46, 92], [72, 126], [104, 164]],
};

const FAR_TILES: Record<'base' | 'moderate' | 'heavy', Tiles> = {
  base: [[89, 151], [137, 211], [197, 283]],
  moderate: [[78, 134], [118, 184], [169, 247]],
  heavy: [[63, 108], [94, 148], [136, 198]],
};

/**
 * One tile of a repeating streak gradient at a CSS angle, as pixels. A
 * bitmap tile repeats with a plain copy; an angled repeating gradient is
 * evaluated again per pixel on every repaint of the moving sheet.
 */
function streakTile(width: number, height: number, angleDegrees: number, streaks: Streaks, color: readonly [number, number, number]): string {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) return 'none';
  const image = context.createImageData(width, height);
  const radians = (angleDegrees * Math.PI) / 180;
  const dx = Math.sin(radians);
  const dy = -Math.cos(radians);
  const length = Math.abs(width * dx) + Math.abs(height * dy);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const along = (x + 0.5 - width / 2) * dx + (y + 0.5 - height / 2) * dy + length / 2;
      const phase = ((along % streaks.spacing) + streaks.spacing) % streaks.spacing;
      const coverage = Math.max(0, Math.min(1, streaks.lineWidth + 0.5 - phase)) + Math.max(0, Math.min(1, phase - (streaks.spacing - 0.5)));
      const offset = (y * width + x) * 4;
      image.data[offset] = color[0];
      image.data[offset + 1] = color[1];
      image.data[offset + 2] = color[2];
      image.data[offset + 3] = Math.round(255 * streaks.alpha * Math.min(1, coverage));
    }
  }
  context.putImageData(image, 0, 0);
  return `url("${canvas.toDataURL('image/png')}")`;
}

function tilesFor(intensity: PrecipitationIntensity): 'base' | 'moderate' | 'heavy' {
  return intensity === 'moderate' || intensity === 'heavy' ? intensity : 'base';
}

/** The background of one sheet: three streak tiles at its three angles. */
export function rainSheetBackground(sheet: 'near' | 'far', intensity: PrecipitationIntensity, angles: readonly number[]): string {
  const streaks = sheet === 'near' ? NEAR_STREAKS : FAR_STREAKS;
  const tiles = (sheet === 'near' ? NEAR_TILES : FAR_TILES)[tilesFor(intensity)];
  const color = sheet === 'near' ? ([214, 230, 246] as const) : ([200, 218, 236] as const);
  return streaks
    .map((streak, index) => {
      const [width, height] = tiles[index]!;
      return `${streakTile(width, height, angles[index]!, streak, color)} 0 0 / ${width}px ${height}px`;
    })
    .join(', ');
}
