// Pressing the map check's button to the first complete frame of the offline
// base map (the map's first "idle": style, data and every tile drawn), each
// run on a freshly loaded app that has finished booting, so the library,
// worker and data load as they do for a user's first map. "chromium": headless
// Debian chromium against the built UI. "window": the real program under
// Xvfb, with the memory of its processes with the map closed and open.
import { existsSync, readFileSync } from 'node:fs';
import type { Browser } from 'playwright-core';
import { startFixtureServer } from '../fixtures/fixture-server';
import { descendantProcesses, ProgramSandbox } from '../tests/support/program';
import { launchChromium, startUiServer } from '../tests/support/ui-server';
import { sleep, spread, windowBinary as binary, WindowDriver, type WindowSession } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const target = process.argv[2] === 'window' ? 'window' : 'chromium';

interface Report {
  mapState?: string;
  mapBase?: string;
  mapLoadMs?: string;
  mapFrameMs?: string;
  mapRenderer?: string;
  mapPhases?: string;
  mapFrames?: string;
}

const READY = `document.getElementById('scene')?.dataset.bootState === 'ready' && !!document.getElementById('frelka-map-check-open')`;
const DONE = `['ready', 'unavailable'].includes(document.body.dataset.mapState)`;

function summary(values: number[]): string {
  const { median, min, max } = spread(values);
  return `median ${median.toFixed(0)} (min ${min.toFixed(0)}, max ${max.toFixed(0)})`;
}

/** Median time of each createMap mark. */
function phases(reports: Report[]): string {
  const byName = new Map<string, number[]>();
  for (const report of reports) {
    for (const [name, ms] of Object.entries(JSON.parse(report.mapPhases ?? '{}') as Record<string, number>)) {
      byName.set(name, [...(byName.get(name) ?? []), ms]);
    }
  }
  return [...byName].map(([name, values]) => `${name} ${spread(values).median}`).join(', ');
}

async function chromiumRuns(origin: string): Promise<Report[]> {
  const ui = await startUiServer({ upstream: origin });
  let browser: Browser | undefined;
  const reports: Report[] = [];
  try {
    browser = await launchChromium();
    for (let run = 0; run < RUNS; run += 1) {
      // A new context each run: an empty cache, as for a first map.
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ignoreHTTPSErrors: true });
      const page = await context.newPage();
      await page.goto(`${ui.url}/?map-check&key=`);
      await page.waitForFunction(READY, null, { timeout: 30_000 });
      await page.click('#frelka-map-check-open');
      await page.waitForFunction(DONE, null, { timeout: 30_000 });
      reports.push(await page.evaluate(() => ({ ...document.body.dataset }) as Report));
      await context.close();
    }
  } finally {
    await browser?.close();
    await ui.close();
  }
  return reports;
}

interface Memory { rssKiB: number; pssKiB: number }

function programMemory(driverPid: number): Memory {
  let rssKiB = 0;
  let pssKiB = 0;
  for (const { pid } of descendantProcesses(driverPid)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      rssKiB += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pssKiB += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // ended meanwhile
    }
  }
  return { rssKiB, pssKiB };
}

async function waitFor(session: WindowSession, expression: string, timeoutMs: number): Promise<void> {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await session.execute(`return !!(${expression})`)) return;
    await sleep(20);
  }
  throw new Error(`timed out waiting for ${expression}`);
}

async function windowRuns(): Promise<Array<Report & { closed: Memory; open: Memory }>> {
  const reports: Array<Report & { closed: Memory; open: Memory }> = [];
  await WindowDriver.with(async (driver) => {
    for (let run = 0; run < RUNS; run += 1) {
      const sandbox = ProgramSandbox.create(binary);
      try {
        reports.push(await driver.session(sandbox.launcherScript(), async (session) => {
          await waitFor(session, "document.readyState === 'complete'", 20_000);
          const url = String(await session.command('GET', '/url')).replace(/[?#].*$/, '');
          await session.command('POST', '/url', { url: `${url}?map-check&key=` });
          await waitFor(session, READY, 30_000);
          await sleep(1500);
          const closed = programMemory(driver.pid);
          await session.execute(`document.getElementById('frelka-map-check-open').click()`);
          await waitFor(session, DONE, 30_000);
          await sleep(1500);
          const open = programMemory(driver.pid);
          return { ...((await session.execute('return Object.assign({}, document.body.dataset)')) as Report), closed, open };
        }));
      } finally {
        await sandbox.exitStatus().catch(() => undefined);
        sandbox.dispose();
      }
    }
  });
  return reports;
}

async function main(): Promise<void> {
  if (target === 'window' && !existsSync(binary)) {
    console.log(`map in the real window: skipped, no program at ${binary} (make native-fixture)`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  try {
    if (target === 'chromium') {
      const reports = await chromiumRuns(fixture.httpOrigin);
      console.log(`offline base map in headless chromium, ${RUNS} fresh pages (${reports[0]?.mapRenderer ?? '?'}):`);
      console.log(`  button -> style loaded: ${summary(reports.map((r) => Number(r.mapLoadMs)))} ms`);
      console.log(`  button -> first complete frame: ${summary(reports.map((r) => Number(r.mapFrameMs)))} ms`);
      console.log(`  phases (ms from the press): ${phases(reports)}; frames drawn until then: ${summary(reports.map((r) => Number(r.mapFrames)))}`);
    } else {
      const reports = await windowRuns();
      console.log(`offline base map in the real window (WebKitGTK under Xvfb, compositing off), ${RUNS} program starts (${reports[0]?.mapRenderer ?? '?'}):`);
      console.log(`  states: ${[...new Set(reports.map((r) => r.mapState))].join(', ')}`);
      console.log(`  button -> style loaded: ${summary(reports.map((r) => Number(r.mapLoadMs)))} ms`);
      console.log(`  button -> first complete frame: ${summary(reports.map((r) => Number(r.mapFrameMs)))} ms`);
      console.log(`  phases (ms from the press): ${phases(reports)}; frames drawn until then: ${summary(reports.map((r) => Number(r.mapFrames)))}`);
      const mib = (kib: number) => kib / 1024;
      console.log(`  program processes, map closed: RSS ${summary(reports.map((r) => mib(r.closed.rssKiB)))} MiB, PSS ${summary(reports.map((r) => mib(r.closed.pssKiB)))} MiB`);
      console.log(`  program processes, map open:   RSS ${summary(reports.map((r) => mib(r.open.rssKiB)))} MiB, PSS ${summary(reports.map((r) => mib(r.open.pssKiB)))} MiB`);
      console.log(`  open minus closed (same run):  RSS ${summary(reports.map((r) => mib(r.open.rssKiB - r.closed.rssKiB)))} MiB, PSS ${summary(reports.map((r) => mib(r.open.pssKiB - r.closed.pssKiB)))} MiB`);
    }
  } finally {
    await fixture.close();
  }
}

await main();
