// The earthquake map on a swarm day (3,000 events) in Debian's chromium: the
// fixture service answers the swarm, the built UI runs behind the development
// proxy routes, and the in-page script measures opening and panning.
import { startFixtureServer } from '../fixtures/fixture-server';
import { FixtureClient } from '../fixtures/client';
import { swarmBody } from '../fixtures/services/imo-quakes';
import { defaultDistDir, launchChromium, startUiServer } from '../tests/support/ui-server';
import { describeRun, MEASURE_MAP, type MapRun } from './earthquake-map-measure';

const RUNS = Number(process.env.BENCH_RUNS ?? 3);
const EVENTS = Number(process.env.BENCH_EVENTS ?? 3000);

const fixture = await startFixtureServer({ httpsPort: 0, httpPort: 0 });
const server = await startUiServer({ distDir: defaultDistDir(), upstream: fixture.httpOrigin });
const browser = await launchChromium();
try {
  const client = new FixtureClient(fixture.httpOrigin);
  await client.setMode('imo-quakes', 'body', { status: 200, contentType: 'application/geo+json', body: swarmBody(Date.now(), EVENTS) });
  for (let run = 0; run < RUNS; run += 1) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#earth-panel[data-status="ready"]', { timeout: 60_000 });
    const expected = Number(await page.$eval('#scene', (scene) => scene.getAttribute('data-earthquakes-count')));
    const result = await page.evaluate(
      ([script, expected]) =>
        new Promise<MapRun & { error?: string }>((resolve) => {
          // eslint-disable-next-line @typescript-eslint/no-implied-eval
          new Function(script as string).call(null, expected, 4, resolve);
        }),
      [MEASURE_MAP, expected] as const,
    );
    if (result.error) throw new Error(result.error);
    console.log(describeRun(`chromium ${browser.version().split('.')[0]}, run ${run + 1}`, result));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
  await fixture.close();
}
