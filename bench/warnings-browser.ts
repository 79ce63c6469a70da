// The warning feed in Debian's chromium: parsing 200 records for the card and
// for the map, then opening the warning map with them in the built UI against
// the fixture service.
import { FixtureClient } from '../fixtures/client';
import { startFixtureServer } from '../fixtures/fixture-server';
import { launchChromium, startUiServer } from '../tests/support/ui-server';
import { benchFeed } from './warnings-feed';
import { bundleParseEntry, formatOpen, formatParse, OPEN_MAP_SCRIPT, type OpenRun } from './warnings-common';
import type { ParseRun } from './warnings-parse-entry';

const PAGES = Number(process.env.BENCH_RUNS ?? 5);
const WARM_OPENS = 3;

const script = await bundleParseEntry();
const fixture = await startFixtureServer({
  httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
  httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
  now: null,
});
const browser = await launchChromium();
const engine = `chromium ${browser.version().split('.')[0]}`;
try {
  const blank = await browser.newPage();
  await blank.addScriptTag({ content: script });
  const run = await blank.evaluate(() => (globalThis as unknown as { runWarningsParse: (runs: number) => ParseRun }).runWarningsParse(30));
  console.log(formatParse(engine, run));
  await blank.close();

  const client = new FixtureClient(fixture.httpOrigin);
  await client.setMode('imo-cap', 'body', { status: 200, contentType: 'application/json', body: JSON.stringify(benchFeed(Date.now())) });
  const ui = await startUiServer({ upstream: fixture.httpOrigin });
  const cold: OpenRun[] = [];
  const warm: OpenRun[] = [];
  try {
    for (let page = 0; page < PAGES; page += 1) {
      const tab = await browser.newPage({ viewport: { width: 1280, height: 800 }, ignoreHTTPSErrors: true });
      await tab.goto(`${ui.url}/`);
      await tab.waitForSelector('#warnings-panel[data-status="ready"]', { timeout: 30_000 });
      for (let open = 0; open <= WARM_OPENS; open += 1) {
        const result = await tab.evaluate((source) => new Promise<{ layersMs?: number; drawnMs?: number; error?: string }>((done) => {
          new Function(source)(done);
        }), OPEN_MAP_SCRIPT);
        if (result.layersMs === undefined || result.drawnMs === undefined) throw new Error(`the map did not open: ${result.error}`);
        (open === 0 ? cold : warm).push({ layersMs: result.layersMs, drawnMs: result.drawnMs });
        await tab.keyboard.press('Escape');
        await tab.waitForSelector('#weather-warning-map', { state: 'detached' });
      }
      await tab.close();
    }
  } finally {
    await ui.close();
  }
  console.log(formatOpen(engine, cold, warm));
} finally {
  await browser.close();
  await fixture.close();
}
