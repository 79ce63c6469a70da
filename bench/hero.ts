// Program start to the current-conditions card showing live fixture weather,
// in the real program window under Xvfb, driven through WebKitWebDriver; and
// whether the scene's first frame is painted before the dashboard cards send
// their first request.
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { ProgramSandbox } from '../tests/support/program';
import { sleep, spread, windowBinary as binary, WindowDriver } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const POLL_MS = 10;

// Live: the provider answered and the card shows a temperature, not the placeholder.
// Times are the page's own: paint entries and the marks the card and the
// forecast panel set, so requests from other programs on the machine cannot
// blur them.
const PROBE = `
  const scene = document.getElementById('scene');
  const value = document.getElementById('temperature-value');
  const panel = document.getElementById('forecast-panel');
  const entries = (type) => performance.getEntriesByType(type).map((e) => [e.name, e.startTime]);
  return {
    live: !!scene && scene.dataset.providerStatus === 'ready' && !!value && value.textContent !== '—',
    forecast: !!panel && panel.dataset.status === 'ready',
    sinceNavigation: performance.now(),
    paint: entries('paint'),
    marks: entries('mark'),
  };`;

interface Probe {
  live: boolean;
  forecast: boolean;
  sinceNavigation: number;
  paint: [string, number][];
  marks: [string, number][];
}

interface RunResult {
  /** Wall clock from asking the driver to start the program to the first poll seeing live weather. */
  fromStartMs: number;
  /** The card's own mark, from navigation start. */
  fromNavigationMs: number;
  /** First dashboard request minus first paint; positive when the paint came first. */
  paintLeadMs: number | null;
}

const entry = (list: [string, number][], ...names: string[]): number | null =>
  list.find(([name]) => names.includes(name))?.[1] ?? null;

async function oneRun(driver: WindowDriver): Promise<RunResult> {
  const sandbox = ProgramSandbox.create(binary);
  const started = Date.now();
  try {
    return await driver.session(sandbox.launcherScript(), async (session) => {
      let liveAt: number | null = null;
      let probe: Probe | null = null;
      for (let poll = 0; poll < 3000; poll += 1) {
        probe = (await session.execute(PROBE)) as Probe;
        if (liveAt === null && probe.live) liveAt = Date.now();
        if (liveAt !== null && probe.forecast) break;
        await sleep(POLL_MS);
      }
      if (liveAt === null || !probe?.forecast) throw new Error('the window never showed live weather and the forecast');
      const live = entry(probe.marks, 'frelka:hero-live');
      const paint = entry(probe.paint, 'first-paint', 'first-contentful-paint');
      const dashboard = entry(probe.marks, 'frelka:forecast-request');
      return {
        fromStartMs: liveAt - started,
        fromNavigationMs: live ?? Number.NaN,
        paintLeadMs: paint === null || dashboard === null ? null : dashboard - paint,
      };
    });
  } finally {
    // The program's files must be closed before its sandbox goes.
    await sandbox.exitStatus().catch(() => undefined);
    sandbox.dispose();
  }
}

function summary(values: number[]): string {
  const { median, min, max } = spread(values);
  return `median ${median.toFixed(0)} ms (min ${min.toFixed(0)}, max ${max.toFixed(0)})`;
}

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`hero in the real window: skipped, no program at ${binary} (make native-fixture)`);
    return;
  }
  // The fixture build has the service's ports compiled in.
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  const results: RunResult[] = [];
  try {
    await WindowDriver.with(async (driver) => {
      for (let run = 0; run < RUNS; run += 1) results.push(await oneRun(driver));
    });
  } finally {
    await fixture.close();
  }
  console.log(`current conditions in the real window (WebKitGTK under Xvfb), ${RUNS} program starts, live fixture data:`);
  console.log(`  program start -> card shows live weather: ${summary(results.map((r) => r.fromStartMs))}`);
  console.log(`  navigation start -> card shows live weather: ${summary(results.map((r) => r.fromNavigationMs))}`);
  const leads = results.map((r) => r.paintLeadMs).filter((m): m is number => m !== null);
  if (leads.length === 0) {
    console.log('  first paint vs. first dashboard request: no paint timing recorded');
  } else {
    const before = leads.filter((m) => m > 0).length;
    console.log(`  first paint before the first dashboard request in ${before} of ${leads.length} runs; lead ${summary(leads)}`);
  }
}

await main();
