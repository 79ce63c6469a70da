// Program start to the current-conditions card showing live fixture weather,
// in the real program window under Xvfb, driven through WebKitWebDriver; and
// whether the scene's first frame is painted before the dashboard cards send
// their first request.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { resolve } from 'node:path';
import { startFixtureServer } from '../fixtures/fixture-server';
import { ProgramSandbox } from '../tests/support/program';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const binary = resolve(process.env.FRELKA_BINARY ?? 'build/fixture/native/frelka-desktop');
const POLL_MS = 10;

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => done(port));
    });
  });
}

async function call(base: string, method: string, path: string, body?: unknown): Promise<{ value: unknown }> {
  const init: RequestInit = { method, headers: { 'content-type': 'application/json' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const response = await fetch(`${base}${path}`, init);
  return (await response.json()) as { value: unknown };
}

async function waitForDriver(base: string): Promise<void> {
  for (let attempt = 0; attempt < 200; attempt += 1) {
    try {
      await fetch(`${base}/status`);
      return;
    } catch {
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  throw new Error('WebKitWebDriver did not start');
}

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

async function oneRun(base: string): Promise<RunResult> {
  const sandbox = ProgramSandbox.create(binary);
  const started = Date.now();
  const session = await call(base, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: sandbox.launcherScript(), args: [] } } },
  });
  const id = (session.value as { sessionId?: string }).sessionId;
  if (!id) throw new Error(`no session: ${JSON.stringify(session.value)}`);
  try {
    let liveAt: number | null = null;
    let probe: Probe | null = null;
    for (let poll = 0; poll < 3000; poll += 1) {
      probe = (await call(base, 'POST', `/session/${id}/execute/sync`, { script: PROBE, args: [] })).value as Probe;
      if (liveAt === null && probe.live) liveAt = Date.now();
      if (liveAt !== null && probe.forecast) break;
      await new Promise((done) => setTimeout(done, POLL_MS));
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
  } finally {
    await call(base, 'DELETE', `/session/${id}`);
    // The program's files must be closed before its sandbox goes.
    await sandbox.exitStatus().catch(() => undefined);
    sandbox.dispose();
  }
}

function summary(values: number[]): string {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)] as number;
  return `median ${median.toFixed(0)} ms (min ${(sorted[0] as number).toFixed(0)}, max ${(sorted.at(-1) as number).toFixed(0)})`;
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
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const results: RunResult[] = [];
  try {
    await waitForDriver(base);
    for (let run = 0; run < RUNS; run += 1) results.push(await oneRun(base));
  } finally {
    driver.kill();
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
