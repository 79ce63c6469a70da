// Shared by the warning benchmarks: bundling the parse entry for a page, the
// page script that opens the warning map and times its first drawn frame, and
// the summaries.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { settingsDefine } from '../ui/core/config/settings-define.mjs';
import type { ParseRun } from './warnings-parse-entry';

const here = dirname(fileURLToPath(import.meta.url));

export async function bundleParseEntry(): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), 'warnings-parse-'));
  try {
    await build({
      configFile: false,
      logLevel: 'warn',
      define: settingsDefine(),
      build: {
        outDir, emptyOutDir: true, minify: true,
        lib: { entry: resolve(here, 'warnings-parse-entry.ts'), formats: ['iife'], name: 'warningsParse', fileName: () => 'bench.js' },
      },
    });
    return readFileSync(join(outDir, 'bench.js'), 'utf8');
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

/**
 * Page script (its last argument is the callback): presses the map button and
 * reports the milliseconds until the areas are drawn (the dialog's status line
 * goes once the layers are added) and two frames have been painted after that.
 */
export const OPEN_MAP_SCRIPT = `
  const done = arguments[arguments.length - 1];
  const button = document.querySelector('.weather-alert-map-button');
  const start = performance.now();
  button.click();
  const poll = () => {
    const status = document.querySelector('#weather-warning-map .frelka-map-surface__status');
    const feedback = document.querySelector('.weather-alert-map-feedback');
    if (feedback && !feedback.hidden && feedback.textContent) return done({ error: feedback.textContent });
    if (status && status.hidden) {
      return requestAnimationFrame(() => requestAnimationFrame(() => done({ ms: performance.now() - start })));
    }
    setTimeout(poll, 5);
  };
  poll();`;

export function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

const range = (values: number[]) => `median ${median(values).toFixed(2)} ms (min ${Math.min(...values).toFixed(2)}, max ${Math.max(...values).toFixed(2)})`;

export function formatParse(engine: string, run: ParseRun): string {
  return [
    `${engine}: ${run.records} records with 33-point polygons (${(run.bytes / 1024).toFixed(0)} kB), ${run.summaryMs.length} runs`,
    `  card summary (JSON read + lenient summary): ${range(run.summaryMs)}`,
    `  map parse (JSON read + strict parse): ${range(run.strictMs)}`,
    `  map geometry (GeoJSON of every polygon): ${range(run.geometryMs)}`,
  ].join('\n');
}

export function formatOpen(engine: string, cold: number[], warm: number[]): string {
  const ms = (values: number[]) => `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)})`;
  return `${engine}: press -> first frame with the 200 warning areas drawn: first open in a fresh page ${ms(cold)}, ${cold.length} pages; `
    + `later opens ${ms(warm)}, ${warm.length} opens`;
}
