// Draws the scene artwork and writes it to ui/assets as WebP. With
// `--preview <dir>` it also writes PNG copies, each cloud over a night and a
// day sky, and rough day and night scenes, for looking at the result.
// Names given on the command line limit the run to those pictures.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CLOUD_ARTWORK } from './clouds';
import { encodePng, encodeWebp, readWebpInfo } from './encode';
import { HORIZON_HEIGHT, HORIZON_WIDTH, drawHorizon } from './horizon';
import { DAY, NIGHT, fieldPlacements, over, scene } from './preview';
import { hex, type Raster } from './raster';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const assets = join(root, 'ui', 'assets');

interface Job {
  name: string;
  width: number;
  height: number;
  draw: () => Raster;
  quality: number;
  alpha: boolean;
}

const JOBS: readonly Job[] = [
  { name: 'frelka-horizon-v1', width: HORIZON_WIDTH, height: HORIZON_HEIGHT, draw: drawHorizon, quality: 94, alpha: false },
  ...CLOUD_ARTWORK.map((cloud) => ({ ...cloud, quality: 82, alpha: true })),
];

function main(argv: readonly string[]): void {
  const previewIndex = argv.indexOf('--preview');
  const previewDir = previewIndex >= 0 ? resolve(argv[previewIndex + 1] ?? 'artwork-preview') : null;
  const only = argv.filter((a, i) => !a.startsWith('--') && (previewIndex < 0 || i !== previewIndex + 1));
  mkdirSync(assets, { recursive: true });
  if (previewDir) mkdirSync(previewDir, { recursive: true });

  const drawn = new Map<string, Raster>();
  for (const job of JOBS) {
    if (only.length > 0 && !only.includes(job.name)) continue;
    const started = Date.now();
    const raster = job.draw();
    drawn.set(job.name, raster);
    const webp = encodeWebp(raster, { quality: job.quality, alphaQuality: job.alpha ? 90 : undefined, opaque: !job.alpha });
    writeFileSync(join(assets, `${job.name}.webp`), webp);
    const info = readWebpInfo(webp);
    if (info.width !== job.width || info.height !== job.height || info.alpha !== job.alpha) {
      throw new Error(`${job.name} came out ${info.width}x${info.height} alpha=${info.alpha}.`);
    }
    console.log(`${job.name}.webp ${info.width}x${info.height} alpha=${info.alpha} ${(webp.length / 1024).toFixed(0)} KB ${Date.now() - started} ms`);
    if (previewDir) {
      writeFileSync(join(previewDir, `${job.name}.png`), encodePng(raster, true));
      if (job.alpha) {
        writeFileSync(join(previewDir, `${job.name}-night.png`), encodePng(over(hex('#0e1c36'), raster), true));
        writeFileSync(join(previewDir, `${job.name}-day.png`), encodePng(over(hex('#6ea1c6'), raster), true));
      }
    }
  }

  const backdrop = drawn.get('frelka-horizon-v1');
  const cirrus = drawn.get('cirrus-01');
  const mid = [1, 2, 3].map((v) => drawn.get(`stratocumulus-0${v}`));
  const low = [1, 2, 3].map((v) => drawn.get(`stratus-0${v}`));
  if (previewDir && backdrop && cirrus && mid.every(Boolean) && low.every(Boolean)) {
    const placements = fieldPlacements(cirrus, mid as Raster[], low as Raster[], 0.8);
    writeFileSync(join(previewDir, 'scene-day.png'), encodePng(scene(backdrop, placements, DAY), true));
    writeFileSync(join(previewDir, 'scene-night.png'), encodePng(scene(backdrop, placements, NIGHT), true));
  }
}

main(process.argv.slice(2));
