// One realistic road-weather refresh in Debian's chromium: bundles the entry
// with Vite into a temporary directory and runs it in a blank page.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { settingsDefine } from '../ui/core/config/settings-define.mjs';
import type { RefreshRun } from './road-weather-entry';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = mkdtempSync(join(tmpdir(), 'road-weather-'));
try {
  await build({
    configFile: false,
    logLevel: 'warn',
    define: settingsDefine(),
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: { entry: resolve(here, 'road-weather-entry.ts'), formats: ['iife'], name: 'roadWeather', fileName: () => 'bench.js' },
    },
  });
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.setContent('<!doctype html><html lang="is"><body></body></html>');
    // The card's own style sheets, so layout costs what it costs in the program.
    for (const sheet of ['base.css', 'road-weather.css']) await page.addStyleTag({ content: readFileSync(resolve(here, '../ui/styles', sheet), 'utf8') });
    await page.addScriptTag({ content: readFileSync(join(outDir, 'bench.js'), 'utf8') });
    for (const fresh of [false, true]) {
      const run = await page.evaluate(
        (first) => (globalThis as unknown as { runRoadWeatherRefresh: (runs: number, fresh: boolean) => RefreshRun }).runRoadWeatherRefresh(40, first),
        fresh,
      );
      console.log(
        `chromium ${browser.version().split('.')[0]}, ${fresh ? 'first refresh of a new card' : 'refresh of a shown card'}: ` +
          `${run.stations} stations (${(run.catalogBytes / 1024).toFixed(0)} kB), ${run.records} feed records (${(run.feedBytes / 1024).toFixed(0)} kB): ` +
          `parse, validate, select and render median ${run.medianMs.toFixed(2)} ms (min ${run.minMs.toFixed(2)}, max ${run.maxMs.toFixed(2)}), ` +
          `of which reading ${run.readMedianMs.toFixed(2)} ms, ${run.runs} runs`,
      );
    }
  } finally {
    await browser.close();
  }
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
