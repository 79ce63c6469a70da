// The scene in the real program window under Xvfb (WebKitGTK, software
// rendering), driven through WebKitWebDriver: after boot, animation-frame rate
// and intervals over 10 s, and the graphics profile the probe settled on.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { resolve } from 'node:path';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 10);
const SETTLE_MILLISECONDS = 5000;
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

const MEASURE = `
  const done = arguments[arguments.length - 1];
  const seconds = arguments[0];
  const intervals = [];
  let first = 0, last = 0;
  function frame(timestamp) {
    if (first === 0) first = timestamp; else intervals.push(timestamp - last);
    last = timestamp;
    if (timestamp - first < seconds * 1000) requestAnimationFrame(frame);
    else {
      const scene = document.getElementById('scene');
      const master = document.querySelector('.master-scene');
      done({
        frames: intervals.length,
        seconds: (last - first) / 1000,
        worst: Math.max(...intervals),
        over33: intervals.filter((value) => value > 33.4).length,
        profile: scene && scene.getAttribute('data-graphics-profile'),
        measured: master && master.getAttribute('data-measured-motion-fps'),
        phase: master && master.getAttribute('data-lighting-phase'),
        size: innerWidth + ' x ' + innerHeight,
      });
    }
  }
  requestAnimationFrame(frame);
`;

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  try {
    await waitForDriver(base);
    const session = await call(base, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
    });
    const id = (session.value as { sessionId?: string }).sessionId;
    if (!id) throw new Error(`no session: ${JSON.stringify(session.value)}`);
    try {
      await call(base, 'POST', `/session/${id}/window/rect`, { width: 1280, height: 800 });
      await call(base, 'POST', `/session/${id}/timeouts`, { script: (SECONDS + 30) * 1000 });
      for (let poll = 0; poll < 400; poll += 1) {
        const answer = await call(base, 'POST', `/session/${id}/execute/sync`, {
          script: 'const s = document.getElementById("scene"); return s && s.getAttribute("data-boot-state");',
          args: [],
        });
        if (answer.value === 'ready') break;
        await new Promise((done) => setTimeout(done, 50));
      }
      // The dashboard cards start one per frame after boot; let them settle first.
      await new Promise((done) => setTimeout(done, SETTLE_MILLISECONDS));
      const result = await call(base, 'POST', `/session/${id}/execute/async`, { script: MEASURE, args: [SECONDS] });
      const r = result.value as { frames: number; seconds: number; worst: number; over33: number; profile: string; measured: string; phase: string; size: string };
      console.log(
        `real window (WebKitGTK under Xvfb, ${r.size}), ${SECONDS} s from 5 s after boot: ${(r.frames / r.seconds).toFixed(1)} fps, ` +
          `worst frame ${r.worst.toFixed(1)} ms, ${r.over33} frames > 33 ms; graphics profile ${r.profile}, probe measured ${r.measured} fps, lighting phase ${r.phase}`,
      );
    } finally {
      await call(base, 'DELETE', `/session/${id}`);
    }
  } finally {
    driver.kill();
  }
}

await main();
