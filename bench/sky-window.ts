// The six weathers in the real program window under Xvfb at 1280 x 800, and
// a bare WebKitGTK window beside it in the same run: per weather, animation
// frames (median rate, frames over 33 ms), the program's CPU (whole process
// tree, % of one core) over the measured seconds and CPU time per frame; for
// the bare window and the program at rest, idle CPU and private memory over
// alternating rounds (BENCH_ROUNDS, default 3), as medians and their ratio.
// The fixture service answers the cards, so the dashboard over the scene is
// the one a user sees.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { APPLY_WEATHER_SCRIPT, SCENE_WEATHERS } from '../tests/support/scene-weathers';
import { cpuPercent, cpuSeconds, descendants, privateMebibytes } from './support/process-tree';
import { sleep, spread, windowBinary, WindowDriver, type WindowSession } from './support/window-run';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 20);
const SETTLE_SECONDS = Number(process.env.BENCH_SETTLE_SECONDS ?? 9);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const WEATHERS = (process.env.BENCH_WEATHERS ?? SCENE_WEATHERS.map((entry) => entry.name).join(',')).split(',');
const bare = process.env.FRELKA_BARE_WINDOW ?? 'build/bench/native/frelka-bare-window';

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
      const sorted = intervals.slice().sort((a, b) => a - b);
      done({ frames: intervals.length, seconds: (last - first) / 1000, median: sorted[sorted.length >> 1],
        over33: intervals.filter((value) => value > 33.4).length,
        profile: document.getElementById('scene').getAttribute('data-graphics-profile'),
        measured: document.querySelector('.master-scene').getAttribute('data-measured-motion-fps'),
        pace: [['.rain-layer', 'rain'], ['.snow-layer', 'snow']].map(([selector, kind]) => { const e = document.querySelector(selector); return e && e.getAttribute('data-' + kind + '-state') === 'visible' ? e.getAttribute('data-' + kind + '-steps-per-second') + ' steps/s ' + (e.getAttribute('data-' + kind + '-bands') === '1' ? 'whole' : 'in ' + e.getAttribute('data-' + kind + '-bands') + ' bands') : null; }).filter(Boolean).join('/') || '—' });
    }
  }
  requestAnimationFrame(frame);
`;

let driverPid = 0;
/** The program's processes (program, web and network processes), not the driver nor this script's helpers. */
const tree = () => descendants(driverPid);

/** BENCH_PROBE=off: the weathers keep their motion however slow the machine (automation builds only). */
const PROBE_OFF = process.env.BENCH_PROBE === 'off';

async function ready(session: WindowSession): Promise<void> {
  await session.command('POST', '/window/rect', { width: 1280, height: 800 });
  await session.command('POST', '/timeouts', { script: (SECONDS + 60) * 1000 });
  if (PROBE_OFF) await session.execute(`location.replace(location.pathname + '?probe=off')`);
  const page = PROBE_OFF ? 'location.search === "?probe=off" && ' : '';
  for (let poll = 0; poll < 600; poll += 1) {
    if ((await session.execute(`const s = document.getElementById("scene"); return ${page}s && s.dataset.bootState`)) === 'ready') break;
    await sleep(50);
  }
  // The cards grow the page while they load; each resize redraws the scene.
  await sleep(5000);
}

async function toPhase(session: WindowSession, phase: string): Promise<void> {
  const button = (await session.command('POST', '/element', { using: 'css selector', value: '#toggle-time' })) as Record<string, string>;
  const id = Object.values(button)[0]!;
  for (let press = 0; press < 5 && (await session.execute('return document.getElementById("scene").dataset.skyPhase')) !== phase; press += 1) {
    await session.command('POST', `/element/${id}/click`, {});
  }
}

/**
 * The frame counter is itself a frame loop: a page that would otherwise draw
 * only when something moves then ticks 60 times a second. CPU is therefore
 * taken twice, first with nothing counting frames (what the program costs),
 * then with the counter (to set beside the frames it counts).
 */
async function measureWeather(driver: WindowDriver, name: string): Promise<void> {
  const entry = SCENE_WEATHERS.find((candidate) => candidate.name === name)!;
  await driver.session(windowBinary, async (session) => {
    await ready(session);
    await toPhase(session, entry.phase);
    await session.execute(APPLY_WEATHER_SCRIPT, [entry]);
    // The change's fades settle and the frame-rate watch it opened ends (about 8 s).
    await sleep(SETTLE_SECONDS * 1000);
    const quiet = await cpuPercent(tree, SECONDS);
    const before = cpuSeconds(tree());
    const r = (await session.executeAsync(MEASURE, [SECONDS])) as { frames: number; seconds: number; median: number; over33: number; profile: string; measured: string; pace: string };
    const cpu = cpuSeconds(tree()) - before;
    console.log(
      `${name}: CPU ${quiet.toFixed(1)} % of a core; with the frame counter: median ${(1000 / r.median).toFixed(1)} fps (${(r.frames / r.seconds).toFixed(1)} mean), ${r.over33} of ${r.frames} frames > 33 ms ` +
        `(${((100 * r.over33) / Math.max(1, r.frames)).toFixed(1)} %), CPU ${((100 * cpu) / r.seconds).toFixed(1)} % of a core, ` +
        `${((1000 * cpu) / Math.max(1, r.frames)).toFixed(1)} ms CPU per frame; profile ${r.profile} (probe ${r.measured} fps), precipitation ${r.pace}`,
    );
  });
}

async function idleProgram(driver: WindowDriver): Promise<{ cpu: number; memory: number }> {
  return driver.session(windowBinary, async (session) => {
    await session.command('POST', '/window/rect', { width: 1280, height: 800 });
    await sleep(10_000);
    const memory = privateMebibytes(tree());
    if (PROBE_OFF) {
      await session.execute(`location.replace(location.pathname + '?probe=off')`);
      await sleep(10_000);
    }
    // At rest with the fixture's weather (cloud cover 0.5, 4 m/s), whatever the probe decided.
    const cpu = await cpuPercent(tree, SECONDS);
    const profile = await session.execute('return document.getElementById("scene").dataset.graphicsProfile');
    console.log(`program at rest (fixture weather, profile ${profile}): CPU ${cpu.toFixed(1)} % of a core, private memory ${memory.toFixed(0)} MiB at 10 s`);
    return { cpu, memory };
  });
}

async function idleBare(): Promise<{ cpu: number; memory: number } | null> {
  if (!existsSync(bare)) {
    console.log(`bare window: skipped, no ${bare}`);
    return null;
  }
  // The same size as the program's window, which the session resized.
  const child = spawn(bare, ['1280x800'], { stdio: 'ignore' });
  try {
    await sleep(10_000);
    const pids = () => [child.pid!, ...descendants(child.pid!)];
    const memory = privateMebibytes(pids());
    const cpu = await cpuPercent(pids, SECONDS);
    console.log(`bare window at rest: CPU ${cpu.toFixed(1)} % of a core, private memory ${memory.toFixed(0)} MiB at 10 s`);
    return { cpu, memory };
  } finally {
    child.kill();
  }
}

async function main(): Promise<void> {
  if (!existsSync(windowBinary)) {
    console.log(`real window: skipped, no program at ${windowBinary}`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  try {
    await WindowDriver.with(async (driver) => {
      driverPid = driver.pid;
      const bareRuns: { cpu: number; memory: number }[] = [];
      const programRuns: { cpu: number; memory: number }[] = [];
      for (let round = 0; round < ROUNDS; round += 1) {
        const bareFigures = await idleBare();
        if (bareFigures) bareRuns.push(bareFigures);
        programRuns.push(await idleProgram(driver));
      }
      if (programRuns.length > 0) {
        const memory = spread(programRuns.map((run) => run.memory));
        const cpu = spread(programRuns.map((run) => run.cpu));
        console.log(`program at rest, median of ${programRuns.length}: CPU ${cpu.median.toFixed(1)} % (${cpu.min.toFixed(1)}–${cpu.max.toFixed(1)}), private memory ${memory.median.toFixed(0)} MiB (${memory.min.toFixed(0)}–${memory.max.toFixed(0)})`);
        if (bareRuns.length > 0) {
          const bareMemory = spread(bareRuns.map((run) => run.memory));
          const bareCpu = spread(bareRuns.map((run) => run.cpu));
          console.log(`bare window, median of ${bareRuns.length}: CPU ${bareCpu.median.toFixed(1)} %, private memory ${bareMemory.median.toFixed(0)} MiB; ` +
            `ratio of medians: private memory ${(memory.median / bareMemory.median).toFixed(2)}x`);
        }
      }
      for (const name of WEATHERS.filter(Boolean)) await measureWeather(driver, name);
    });
  } finally {
    await fixture.close();
  }
}

await main();
