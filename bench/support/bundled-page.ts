// Bundles a bench entry with Vite into a temporary directory and loads it into
// a blank page of Debian's chromium, optionally with some of the UI's style sheets.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Page } from 'playwright-core';
import { build } from 'vite';
import { settingsDefine } from '../../ui/core/config/settings-define.mjs';

export interface BundledPageOptions {
  /** Absolute path of the entry module. */
  readonly entry: string;
  /** Global name the entry's exports are bound to. */
  readonly name: string;
  /** File names under ui/styles to add before the script. */
  readonly styles?: readonly string[];
}

export async function withBundledPage(options: BundledPageOptions, run: (page: Page, chromiumMajor: string) => Promise<void>): Promise<void> {
  const outDir = mkdtempSync(join(tmpdir(), `${options.name}-`));
  try {
    await build({
      configFile: false,
      logLevel: 'warn',
      define: settingsDefine(),
      build: {
        outDir,
        emptyOutDir: true,
        minify: true,
        lib: { entry: options.entry, formats: ['iife'], name: options.name, fileName: () => 'bench.js' },
      },
    });
    const browser = await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
      args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
    });
    try {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.setContent('<!doctype html><html lang="is"><body></body></html>');
      const stylesDir = fileURLToPath(new URL('../../ui/styles/', import.meta.url));
      for (const sheet of options.styles ?? []) await page.addStyleTag({ content: readFileSync(resolve(stylesDir, sheet), 'utf8') });
      await page.addScriptTag({ content: readFileSync(join(outDir, 'bench.js'), 'utf8') });
      await run(page, browser.version().split('.')[0] ?? '');
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}
