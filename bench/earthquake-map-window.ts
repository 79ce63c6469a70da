// The earthquake map on a swarm day in the real program window under Xvfb
// (WebKitGTK, compositing disabled, software GL), driven through
// WebKitWebDriver. The fixture build's program talks to the fixture service on
// the ports compiled into it, so this starts the service on those ports.
import { existsSync } from 'node:fs';
import { FixtureClient } from '../fixtures/client';
import { startFixtureServer } from '../fixtures/fixture-server';
import { swarmBody } from '../fixtures/services/imo-quakes';
import { describeRun, MEASURE_MAP, type MapRun } from './earthquake-map-measure';
import { sleep, windowBinary as binary, WindowDriver } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 3);
const EVENTS = Number(process.env.BENCH_EVENTS ?? 3000);

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
  });
  try {
    const client = new FixtureClient(fixture.httpOrigin);
    await client.setMode('imo-quakes', 'body', { status: 200, contentType: 'application/geo+json', body: swarmBody(Date.now(), EVENTS) });
    await WindowDriver.with(async (driver) => {
      for (let run = 0; run < RUNS; run += 1) {
        await driver.session(binary, async (session) => {
          await session.command('POST', '/window/rect', { width: 1280, height: 800 });
          await session.command('POST', '/timeouts', { script: 120_000 });
          let expected = 0;
          for (let poll = 0; poll < 600 && expected === 0; poll += 1) {
            const state = (await session.execute(
              'const s = document.getElementById("scene"); const p = document.getElementById("earth-panel");'
                + ' return p && p.dataset.status === "ready" ? s.getAttribute("data-earthquakes-count") : null;',
            )) as string | null;
            if (state === null) await sleep(100);
            else expected = Number(state);
          }
          // The map draws every event, also those below the card's count threshold; a few of the
          // swarm's oldest may have left the 24-hour window since the body was made.
          const result = (await session.executeAsync(MEASURE_MAP, [Math.max(1, Math.floor(EVENTS * 0.99)), 4])) as MapRun & { error?: string };
          if (result.error) throw new Error(result.error);
          console.log(describeRun(`real window, run ${run + 1}`, result));
        });
      }
    });
  } finally {
    await fixture.close();
  }
}

await main();
