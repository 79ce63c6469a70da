// Runs the parse cases in Debian's chromium: bundles the entry with Vite into
// a temporary directory and evaluates it in a blank page.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { formatCases, type ParseCase } from './weather-parse-cases';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = mkdtempSync(join(tmpdir(), 'weather-parse-'));
try {
  await build({
    configFile: false,
    logLevel: 'warn',
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: { entry: resolve(here, 'weather-parse-entry.ts'), formats: ['iife'], name: 'weatherParse', fileName: () => 'bench.js' },
    },
  });
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage();
    await page.addScriptTag({ content: readFileSync(join(outDir, 'bench.js'), 'utf8') });
    const cases = await page.evaluate(
      () => (globalThis as unknown as { runWeatherParseCases: () => ParseCase[] }).runWeatherParseCases(),
    );
    console.log(formatCases(`chromium ${browser.version().split('.')[0]}`, cases));
  } finally {
    await browser.close();
  }
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
