// The warning feed in the real program window (WebKitGTK under Xvfb): parsing
// 200 records for the card and for the map, then opening the warning map with
// them, the feed coming through the program's relay from the fixture service.
import { existsSync } from 'node:fs';
import { FixtureClient } from '../fixtures/client';
import { startFixtureServer } from '../fixtures/fixture-server';
import { ProgramSandbox } from '../tests/support/program';
import { sleep, windowBinary as binary, WindowDriver } from './support/window-run';
import { benchFeed } from './warnings-feed';
import { bundleParseEntry, formatOpen, formatParse, OPEN_MAP_SCRIPT, type OpenRun } from './warnings-common';
import type { ParseRun } from './warnings-parse-entry';

const STARTS = Number(process.env.BENCH_RUNS ?? 5);
const WARM_OPENS = 3;
const RUN_PARSE = `
  const script = document.createElement('script');
  script.textContent = arguments[0];
  document.head.append(script);
  return window.runWarningsParse(30);`;

async function waitFor(check: () => Promise<boolean>, what: string): Promise<void> {
  for (let poll = 0; poll < 600; poll += 1) {
    if (await check()) return;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

if (!existsSync(binary)) {
  console.log(`warnings in the real window: skipped, no program at ${binary} (make native-fixture)`);
} else {
  const script = await bundleParseEntry();
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  const client = new FixtureClient(fixture.httpOrigin);
  await client.setMode('imo-cap', 'body', { status: 200, contentType: 'application/json', body: JSON.stringify(benchFeed(Date.now())) });
  const cold: OpenRun[] = [];
  const warm: OpenRun[] = [];
  let parse: ParseRun | null = null;
  try {
    await WindowDriver.with(async (driver) => {
      for (let start = 0; start < STARTS; start += 1) {
        const sandbox = ProgramSandbox.create(binary);
        try {
          await driver.session(sandbox.launcherScript(), async (session) => {
            await waitFor(async () => Boolean(await session.execute(
              `const card = document.getElementById('warnings-panel'); return !!card && card.dataset.status === 'ready'`,
            )), 'the warnings card');
            if (!parse) parse = (await session.execute(RUN_PARSE, [script])) as ParseRun;
            for (let open = 0; open <= WARM_OPENS; open += 1) {
              const result = (await session.executeAsync(OPEN_MAP_SCRIPT)) as { layersMs?: number; drawnMs?: number; error?: string };
              if (result.layersMs === undefined || result.drawnMs === undefined) throw new Error(`the map did not open: ${result.error}`);
              (open === 0 ? cold : warm).push({ layersMs: result.layersMs, drawnMs: result.drawnMs });
              await session.execute(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))`);
              await waitFor(async () => !(await session.execute(`return !!document.getElementById('weather-warning-map')`)), 'the map to close');
            }
          });
        } finally {
          await sandbox.exitStatus().catch(() => undefined);
          sandbox.dispose();
        }
      }
    });
  } finally {
    await fixture.close();
  }
  if (parse) console.log(formatParse('real window (WebKitGTK)', parse));
  console.log(formatOpen('real window (WebKitGTK)', cold, warm));
}
