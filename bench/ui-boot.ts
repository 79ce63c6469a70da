// Time from navigation to data-boot-state "ready" in chromium, and the size of
// the main script module and style sheet (raw and Brotli).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { startFixtureServer } from '../fixtures/fixture-server';
import { defaultDistDir, launchChromium, startUiServer } from '../tests/support/ui-server';

const RUNS = Number(process.env.BENCH_RUNS ?? 9);

const MARK_STATES = `
  window.__bootMarks = {};
  new MutationObserver(() => {
    const state = document.getElementById('scene')?.getAttribute('data-boot-state');
    if (state && !(state in window.__bootMarks)) window.__bootMarks[state] = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-boot-state'] });
`;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle]! : (sorted[middle - 1]! + sorted[middle]!) / 2;
}

function sizes(distDir: string): { name: string; raw: number; brotli: number }[] {
  const html = readFileSync(join(distDir, 'index.html'), 'utf8');
  const script = /<script type="module"[^>]*src="\/(assets\/[^"]+)"/.exec(html)?.[1];
  const style = /<link rel="stylesheet"[^>]*href="\/(assets\/[^"]+)"/.exec(html)?.[1];
  return [script, style].filter((path): path is string => Boolean(path)).map((path) => {
    const bytes = readFileSync(join(distDir, path));
    const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    return { name: path, raw: bytes.length, brotli };
  });
}

async function main(): Promise<void> {
  const distDir = defaultDistDir();
  const fixture = await startFixtureServer({ httpsPort: 0, httpPort: 0 });
  const server = await startUiServer({ distDir, upstream: fixture.httpOrigin });
  const browser = await launchChromium();
  const ready: number[] = [];
  const startingUi: number[] = [];
  try {
    for (let run = 0; run < RUNS; run += 1) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await context.newPage();
      await page.addInitScript(MARK_STATES);
      await page.goto(server.url);
      await page.waitForSelector('#scene[data-boot-state="ready"]', { timeout: 30_000 });
      const marks = await page.evaluate(() => (window as unknown as { __bootMarks: Record<string, number> }).__bootMarks);
      ready.push(marks.ready!);
      startingUi.push(marks['starting-ui']!);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
    await fixture.close();
  }
  console.log(`chromium, ${RUNS} cold page loads (fresh context each), ms from navigation start:`);
  console.log(`  starting-ui: median ${median(startingUi).toFixed(0)} (min ${Math.min(...startingUi).toFixed(0)}, max ${Math.max(...startingUi).toFixed(0)})`);
  console.log(`  ready:       median ${median(ready).toFixed(0)} (min ${Math.min(...ready).toFixed(0)}, max ${Math.max(...ready).toFixed(0)})`);
  console.log('main assets (raw / Brotli q11 bytes):');
  for (const entry of sizes(distDir)) console.log(`  ${entry.name}: ${entry.raw} / ${entry.brotli}`);
}

await main();
