// Where the program's private memory is 10 s after start, per process and per
// kind of mapping, beside a bare WebKitGTK window, in alternating rounds
// (BENCH_ROUNDS, default 3), under Xvfb against the fixture service. With
// BENCH_BINARIES (comma-separated program paths) each round starts each of
// them in turn, so builds with parts switched off can be compared. With
// BENCH_CPU_SECONDS, each also reports its CPU at rest over that many seconds
// after the memory reading (% of one core, whole process tree).
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { describePrivateMemory } from './support/memory-kinds';
import { cpuPercent, descendants, privateMebibytes } from './support/process-tree';
import { sleep, spread, windowBinary, WindowDriver } from './support/window-run';

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const bare = process.env.FRELKA_BARE_WINDOW ?? 'build/fixture/native/frelka-bare-window';
const binaries = (process.env.BENCH_BINARIES ?? windowBinary).split(',');
const CPU_SECONDS = Number(process.env.BENCH_CPU_SECONDS ?? 0);
const cpuFigures = new Map<string, number[]>();

async function restingCpu(name: string, pids: () => number[]): Promise<void> {
  if (CPU_SECONDS <= 0) return;
  const cpu = await cpuPercent(pids, CPU_SECONDS);
  console.log(`${name}: CPU at rest ${cpu.toFixed(1)} % of a core`);
  cpuFigures.set(name, [...(cpuFigures.get(name) ?? []), cpu]);
}

async function program(driver: WindowDriver, binary: string): Promise<number> {
  return driver.session(binary, async (session) => {
    await session.command('POST', '/window/rect', { width: 1280, height: 800 });
    await sleep(10_000);
    const pids = descendants(driver.pid);
    for (const line of describePrivateMemory(pids)) console.log(`  ${line}`);
    const memory = privateMebibytes(pids);
    await restingCpu(binary, () => descendants(driver.pid));
    return memory;
  });
}

async function bareWindow(): Promise<number> {
  const child = spawn(bare, ['1280x800'], { stdio: 'ignore' });
  try {
    await sleep(10_000);
    const pids = () => [child.pid!, ...descendants(child.pid!)];
    for (const line of describePrivateMemory(pids())) console.log(`  ${line}`);
    const memory = privateMebibytes(pids());
    await restingCpu('bare window', pids);
    return memory;
  } finally {
    child.kill();
  }
}

async function main(): Promise<void> {
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  const figures = new Map<string, number[]>();
  const record = (name: string, mebibytes: number) => {
    console.log(`${name}: ${mebibytes.toFixed(1)} MiB private at 10 s`);
    figures.set(name, [...(figures.get(name) ?? []), mebibytes]);
  };
  try {
    await WindowDriver.with(async (driver) => {
      for (let round = 0; round < ROUNDS; round += 1) {
        if (existsSync(bare)) record('bare window', await bareWindow());
        for (const binary of binaries) record(binary, await program(driver, binary));
      }
    });
  } finally {
    await fixture.close();
  }
  const bareMedian = figures.has('bare window') ? spread(figures.get('bare window')!).median : null;
  for (const [name, values] of figures) {
    const { median, min, max } = spread(values);
    const ratio = bareMedian ? `, ${(median / bareMedian).toFixed(2)}x the bare window` : '';
    console.log(`median of ${values.length}, ${name}: ${median.toFixed(0)} MiB (${min.toFixed(0)}–${max.toFixed(0)})${ratio}`);
  }
  for (const [name, values] of cpuFigures) {
    const { median, min, max } = spread(values);
    console.log(`median of ${values.length}, ${name}: CPU at rest ${median.toFixed(1)} % (${min.toFixed(1)}–${max.toFixed(1)})`);
  }
}

await main();
