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
 * reports two times from the press: `layersMs`, when the areas' layers are on
 * the map (the dialog's status line goes) and two frames have been painted
 * after that; `drawnMs`, when the map has settled with everything drawn (its
 * first "idle", marked on the dialog as data-map-state="drawn").
 */
export const OPEN_MAP_SCRIPT = `
  const done = arguments[arguments.length - 1];
  const button = document.querySelector('.weather-alert-map-button');
  const start = performance.now();
  let layersMs = null;
  button.click();
  const poll = () => {
    const map = document.getElementById('weather-warning-map');
    const status = map && map.querySelector('.frelka-map-surface__status');
    const feedback = document.querySelector('.weather-alert-map-feedback');
    if (feedback && !feedback.hidden && feedback.textContent) return done({ error: feedback.textContent });
    if (layersMs === null && status && status.hidden) {
      layersMs = -1;
      requestAnimationFrame(() => requestAnimationFrame(() => { layersMs = performance.now() - start; }));
    }
    if (layersMs > 0 && map.dataset.mapState === 'drawn') return done({ layersMs, drawnMs: performance.now() - start });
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

export interface OpenRun {
  layersMs: number;
  drawnMs: number;
}

export function formatOpen(engine: string, cold: OpenRun[], warm: OpenRun[]): string {
  const ms = (values: number[]) => `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)})`;
  const line = (label: string, runs: OpenRun[]) =>
    `  ${label} (${runs.length}): areas' layers painted ${ms(runs.map((r) => r.layersMs))}; map settled ${ms(runs.map((r) => r.drawnMs))}`;
  return [`${engine}: press -> warning map with the 200 areas`, line('first open in a fresh page', cold), line('later opens', warm)].join('\n');
}
