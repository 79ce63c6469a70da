// Drawing the forecast panel (the 48-hour meteogram and the hour and day rows)
// in headless chromium (Debian's) at 1280 x 800 and 800 x 600: the panel alone
// on a page with the app's texts and styles, drawn again after a unit switch.
// Main-thread time per draw: building the elements, then with the style and
// layout it causes (forced at once); medians and worst of repeated draws.
import { createServer } from 'vite';
import { launchChromium } from '../tests/support/ui-server';
import { settingsDefine } from '../ui/core/config/settings-define.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 60);
const median = (values: number[]): number => values.slice().sort((a, b) => a - b)[values.length >> 1]!;
const p95 = (values: number[]): number => values.slice().sort((a, b) => a - b)[Math.floor(values.length * 0.95)]!;

const server = await createServer({
  configFile: false, root: process.cwd(), logLevel: 'silent', define: settingsDefine(),
  server: { host: '127.0.0.1', port: 0, hmr: false, watch: null },
});
await server.listen();
const address = server.httpServer!.address() as { port: number };
const browser = await launchChromium();
try {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 800, height: 600 }]) {
    const page = await browser.newPage({ viewport, timezoneId: 'Atlantic/Reykjavik' });
    await page.goto(`http://127.0.0.1:${address.port}/bench/pages/forecast-draw.html`);
    await page.waitForSelector('html[data-ready="true"]', { timeout: 60_000 });
    await page.evaluate('window.benchDraw(10)');
    const r = (await page.evaluate(`window.benchDraw(${RUNS})`)) as { draw: number[]; layout: number[] };
    const counts = await page.evaluate(() => ({
      hours: document.querySelectorAll('.meteogram-table tbody tr').length,
      cards: document.querySelectorAll('.forecast-hour-card, .forecast-day-card').length,
      nodes: document.querySelectorAll('#forecast-panel *').length,
    }));
    console.log(
      `${viewport.width}x${viewport.height} (${counts.hours} hours, ${counts.cards} cards, ${counts.nodes} elements): `
      + `build median ${median(r.draw).toFixed(2)} ms (p95 ${p95(r.draw).toFixed(2)}), `
      + `with style and layout median ${median(r.layout).toFixed(2)} ms (p95 ${p95(r.layout).toFixed(2)}, worst ${Math.max(...r.layout).toFixed(2)})`,
    );
    const m = (await page.evaluate(`window.benchMeteogram(${RUNS})`)) as { draw: number[]; layout: number[] };
    console.log(`  the meteogram alone: build median ${median(m.draw).toFixed(2)} ms (p95 ${p95(m.draw).toFixed(2)}), `
      + `with style and layout median ${median(m.layout).toFixed(2)} ms (p95 ${p95(m.layout).toFixed(2)})`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
