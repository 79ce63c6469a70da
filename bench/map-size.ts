// Sizes the map layer adds: the main script module and style sheet of the app
// build; the map's own assets (fixture build, whose map check loads them); and
// the light half of ui/map (everything but the library) bundled alone, which
// is the most a feature's static import of ui/map/index.ts can add to the
// main module.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { build } from 'vite';
import { icelandBasePlugin } from '../ui/map/offline/vite-plugin';

const brotli = (bytes: Uint8Array): number =>
  brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const kB = (bytes: number): string => `${(bytes / 1000).toFixed(1)} kB`;

function assets(dir: string): Array<{ name: string; raw: number; br: number }> {
  return readdirSync(dir).filter((name) => /\.(js|css)$/.test(name)).map((name) => {
    const bytes = readFileSync(join(dir, name));
    return { name, raw: bytes.length, br: brotli(bytes) };
  });
}

const line = (a: { name: string; raw: number; br: number }) => `  ${a.name.replace(/-[\w-]{8}\./, '.')}: ${kB(a.raw)} raw, ${kB(a.br)} Brotli`;

console.log('app build (build/app/dist):');
for (const a of assets('build/app/dist/assets').filter((a) => a.name.startsWith('index-'))) console.log(line(a));
console.log('map assets, loaded with the first map (build/fixture/dist):');
let mapTotal = 0;
for (const a of assets('build/fixture/dist/assets').filter((a) => /^(maplibre-gl|frelka-iceland-base|map-check)/.test(a.name))) {
  console.log(line(a));
  if (!a.name.startsWith('map-check')) mapTotal += a.br;
}
console.log(`  together (without the check): ${kB(mapTotal)} Brotli`);

const output = await build({
  configFile: false,
  logLevel: 'silent',
  plugins: [icelandBasePlugin()],
  define: { __FRELKA_SETTINGS__: JSON.stringify({ map_style_base_url: '', map_tiles_api_key: '' }) },
  build: {
    write: false,
    minify: true,
    lib: { entry: 'ui/map/index.ts', formats: ['es'] },
    rollupOptions: { external: [/^maplibre-gl/, /^virtual:/, /ui\/core\//] },
  },
});
const chunks = (Array.isArray(output) ? output : [output]).flatMap((result) => ('output' in result ? result.output : []));
const entry = chunks.find((chunk) => chunk.type === 'chunk' && chunk.isEntry);
if (entry && entry.type === 'chunk') {
  const bytes = Buffer.from(entry.code);
  console.log(`ui/map/index.ts without the library, the offline data and ui/core: ${kB(bytes.length)} minified, ${kB(brotli(bytes))} Brotli`);
}
