// What the map layer weighs in the app build: the main script module and
// style sheet (which must hold no map code), and the assets loaded with the
// first map: the library's script, worker and style sheet, the offline base
// data and the shared map module's own chunk.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const dir = 'build/app/dist/assets';
const brotli = (bytes: Uint8Array): number =>
  brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const kB = (bytes: number): string => `${(bytes / 1000).toFixed(1)} kB`;

const assets = readdirSync(dir).filter((name) => /\.(js|css)$/.test(name)).map((name) => {
  const bytes = readFileSync(join(dir, name));
  return { name, base: name.replace(/-[\w-]{8}\./, '.'), bytes, raw: bytes.length, br: brotli(bytes) };
});
const line = (a: (typeof assets)[number]) => `  ${a.base}: ${kB(a.raw)} raw, ${kB(a.br)} Brotli`;

console.log(`app build (${dir}):`);
for (const a of assets.filter((a) => a.base.startsWith('index.'))) {
  // Names only the map layer uses: none may be in the main module or sheet.
  const mapCode = /maplibregl|setDOMContent|frelka-map-surface__|frelka-iceland-base/.test(a.bytes.toString('latin1'));
  console.log(`${line(a)}${a.base.endsWith('.js') ? `, map code in it: ${mapCode ? 'yes' : 'no'}` : ''}`);
}
console.log('loaded with the first map:');
let total = 0;
for (const a of assets.filter((a) => /^(maplibre-gl|frelka-iceland-base|map)[.-]/.test(a.base))) {
  console.log(line(a));
  total += a.br;
}
console.log(`  together: ${kB(total)} Brotli`);
