// The developer panel's own cost: the main-thread time of one 500 ms refresh
// of the performance monitor and every telemetry section, with the panel open
// on the tab that holds them, in Debian's chromium on the tester build against
// the fixture service. Every 500 ms interval callback that refreshes is timed
// (the monitor's and the sections'); one refresh is their sum over one 500 ms
// window. A second pass forces style and layout after each callback: an upper
// bound, since the animated scene's own layout work lands in it too.
import { resolve } from 'node:path';
import { startFixtureServer } from '../fixtures/fixture-server';
import { launchChromium, startUiServer } from '../tests/support/ui-server';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 12);
const distDir = process.env.FRELKA_TESTER_DIST_DIR ?? resolve(process.cwd(), 'build/tester/dist');
const quantile = (values: number[], q: number): number => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))]!;

const TIMED_INTERVALS = (forceLayout: boolean) => `
  window.__hud = [];
  const original = window.setInterval;
  window.setInterval = function (callback, delay, ...rest) {
    // Only the panel's refreshes: the valley fog also ticks every 500 ms.
    if (delay !== 500 || typeof callback !== 'function' || !String(callback).includes('refresh')) return original.call(window, callback, delay, ...rest);
    return original.call(window, function () {
      const start = performance.now();
      callback.apply(this, arguments);
      ${forceLayout ? "document.getElementById('developer-panel').getBoundingClientRect();" : ''}
      window.__hud.push([start, performance.now() - start]);
    }, delay, ...rest);
  };`;

const fixture = await startFixtureServer({
  httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
  httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
});
const ui = await startUiServer({ upstream: fixture.httpOrigin, distDir });
const browser = await launchChromium();

async function measure(forceLayout: boolean): Promise<{ callbacks: number; perRefresh: number[] }> {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, ignoreHTTPSErrors: true, timezoneId: 'Atlantic/Reykjavik' });
  await page.addInitScript(TIMED_INTERVALS(forceLayout));
  await page.goto(`${ui.url}/?developer=1`);
  await page.waitForSelector('#scene[data-boot-state="ready"]', { timeout: 30_000 });
  await page.waitForSelector('#developer-scene-heading', { state: 'attached', timeout: 30_000 });
  await page.click('#toggle-developer-panel');
  await page.evaluate(() => { (window as unknown as { __hud: unknown[] }).__hud.length = 0; });
  await page.waitForTimeout(SECONDS * 1000);
  const samples = await page.evaluate(() => (window as unknown as { __hud: [number, number][] }).__hud);
  await page.close();
  // One refresh: every timed callback of the same 500 ms window.
  const windows = new Map<number, number>();
  const first = samples[0]?.[0] ?? 0;
  for (const [start, duration] of samples) {
    const slot = Math.floor((start - first) / 500);
    windows.set(slot, (windows.get(slot) ?? 0) + duration);
  }
  return { callbacks: samples.length, perRefresh: [...windows.values()] };
}

try {
  for (const forceLayout of [false, true]) {
    const { callbacks, perRefresh } = await measure(forceLayout);
    const label = forceLayout ? 'script + forced style/layout' : 'script only';
    console.log(`developer HUD refresh (${label}): ${perRefresh.length} refreshes, ${callbacks} callbacks; `
      + `median ${quantile(perRefresh, 0.5).toFixed(2)} ms, p90 ${quantile(perRefresh, 0.9).toFixed(2)} ms, max ${Math.max(...perRefresh).toFixed(2)} ms per refresh`);
  }
} finally {
  await browser.close();
  await ui.close();
  await fixture.close();
}
