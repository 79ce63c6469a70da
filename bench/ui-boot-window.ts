// Time from navigation to data-boot-state "ready" in the real program window,
// driven through WebKitWebDriver (the program must be built with automation
// allowed, as the fixture build is). Run under Xvfb.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { resolve } from 'node:path';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const binary = resolve(process.env.FRELKA_BINARY ?? 'build/fixture/native/frelka-desktop');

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
  for (let attempt = 0; attempt < 100; attempt += 1) {
    try {
      await fetch(`${base}/status`);
      return;
    } catch {
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  throw new Error('WebKitWebDriver did not start');
}

/** One program start; the first poll that sees "ready" bounds the time from above. */
async function oneRun(base: string): Promise<number> {
  const session = await call(base, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
  });
  const id = (session.value as { sessionId?: string }).sessionId;
  if (!id) throw new Error(`no session: ${JSON.stringify(session.value)}`);
  try {
    for (let poll = 0; poll < 400; poll += 1) {
      const answer = await call(base, 'POST', `/session/${id}/execute/sync`, {
        script: 'const s = document.getElementById("scene"); return [s && s.getAttribute("data-boot-state"), performance.now()];',
        args: [],
      });
      const [state, now] = answer.value as [string | null, number];
      if (state === 'ready') return now;
      await new Promise((done) => setTimeout(done, 20));
    }
    throw new Error('the window never reached "ready"');
  } finally {
    await call(base, 'DELETE', `/session/${id}`);
  }
}

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const times: number[] = [];
  try {
    await waitForDriver(base);
    for (let run = 0; run < RUNS; run += 1) times.push(await oneRun(base));
  } finally {
    driver.kill();
  }
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)]!;
  console.log(`real window (WebKitGTK under Xvfb), ${RUNS} program starts, ms from navigation start to the first poll seeing "ready":`);
  console.log(`  ready: median ${median.toFixed(0)} (min ${sorted[0]!.toFixed(0)}, max ${sorted.at(-1)!.toFixed(0)})`);
}

await main();
