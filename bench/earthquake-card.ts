// The earthquake card on a swarm day in Debian's chromium: bundles the entry
// with Vite into a temporary directory and runs it in a blank page.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { settingsDefine } from '../ui/core/config/settings-define.mjs';
import type { CardRun } from './earthquake-card-entry';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = mkdtempSync(join(tmpdir(), 'earthquake-card-'));
try {
  await build({
    configFile: false,
    logLevel: 'warn',
    define: settingsDefine(),
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: { entry: resolve(here, 'earthquake-card-entry.ts'), formats: ['iife'], name: 'earthquakeCard', fileName: () => 'bench.js' },
    },
  });
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.setContent('<!doctype html><html lang="is"><body></body></html>');
    await page.addScriptTag({ content: readFileSync(join(outDir, 'bench.js'), 'utf8') });
    for (const count of [3000, 300]) {
      const run = await page.evaluate(
        (n) => (globalThis as unknown as { runEarthquakeCard: (count: number, runs: number) => CardRun }).runEarthquakeCard(n, 30),
        count,
      );
      console.log(
        `chromium ${browser.version().split('.')[0]}: ${run.events} events (${(run.bodyBytes / 1024).toFixed(0)} kB): ` +
          `parse + render median ${run.medianMs.toFixed(2)} ms (min ${run.minMs.toFixed(2)}, max ${run.maxMs.toFixed(2)}), ` +
          `of which reading ${run.parseMedianMs.toFixed(2)} ms, ${run.runs} runs`,
      );
    }
  } finally {
    await browser.close();
  }
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
