// Start to a filled forecast card from the last known data with every service
// stalled, in the real program window under Xvfb (median of repeated starts in
// one profile), and the size of the kept records after a day of refreshes.
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { RESOURCE_NAMES } from '../fixtures/types';
import { ProgramSandbox } from '../tests/support/program';
import { LAST_KNOWN_KEY_PREFIX, LastKnownStore } from '../ui/core/cache';
import { sleep, spread, windowBinary as binary, WindowDriver } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);

// Filled from the cache: the panel stands on the kept forecast with its hour cards.
const PROBE = `
  const panel = document.getElementById('forecast-panel');
  return {
    filled: !!panel && panel.dataset.live === 'false' && panel.querySelectorAll('.forecast-hour-card').length === 12,
    live: !!panel && panel.dataset.live === 'true' && panel.dataset.status === 'ready',
    sinceNavigation: performance.now(),
    records: Object.keys(localStorage).filter((key) => key.startsWith(${JSON.stringify(LAST_KNOWN_KEY_PREFIX)}))
      .map((key) => [key, localStorage.getItem(key)]),
  };`;

interface Probe { filled: boolean; live: boolean; sinceNavigation: number; records: [string, string][] }

async function waitFor(session: { execute(script: string): Promise<unknown> }, key: 'filled' | 'live'): Promise<Probe> {
  for (let poll = 0; poll < 3000; poll += 1) {
    const probe = (await session.execute(PROBE)) as Probe;
    if (probe[key]) return probe;
    await sleep(10);
  }
  throw new Error(`the forecast panel never became ${key}`);
}

function summary(values: number[]): string {
  const { median, min, max } = spread(values);
  return `median ${median.toFixed(0)} ms (min ${min.toFixed(0)}, max ${max.toFixed(0)})`;
}

/** Local storage in memory, for replaying a day of saves. */
class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  get length(): number { return this.items.size; }
  clear(): void { this.items.clear(); }
  getItem(key: string): string | null { return this.items.get(key) ?? null; }
  key(index: number): string | null { return [...this.items.keys()][index] ?? null; }
  removeItem(key: string): void { this.items.delete(key); }
  setItem(key: string, value: string): void { this.items.set(key, value); }
  chars(): number { let n = 0; for (const [k, v] of this.items) n += k.length + v.length; return n; }
}

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`last known data in the real window: skipped, no program at ${binary} (make native-fixture)`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  const sandbox = ProgramSandbox.create(binary);
  const fromStart: number[] = [];
  const fromNavigation: number[] = [];
  let records: [string, string][] = [];
  try {
    await WindowDriver.with(async (driver) => {
      // One start with the services answering fills the cache.
      await driver.session(sandbox.launcherScript(), async (session) => { records = (await waitFor(session, 'live')).records; });
      await sandbox.exitStatus().catch(() => undefined);
      for (const resource of RESOURCE_NAMES) fixture.state.setMode({ resource, mode: 'stall' });
      for (let run = 0; run < RUNS; run += 1) {
        const started = Date.now();
        await driver.session(sandbox.launcherScript(), async (session) => {
          const probe = await waitFor(session, 'filled');
          fromStart.push(Date.now() - started);
          fromNavigation.push(probe.sinceNavigation);
        });
        await sandbox.exitStatus().catch(() => undefined);
      }
    });
  } finally {
    sandbox.dispose();
    await fixture.close();
  }
  console.log(`last known data in the real window (WebKitGTK under Xvfb), ${RUNS} starts with every fixture service stalled:`);
  console.log(`  program start -> forecast card filled from the cache: ${summary(fromStart)}`);
  console.log(`  navigation start -> forecast card filled from the cache: ${summary(fromNavigation)}`);

  const forecast = records.find(([key]) => key.includes('forecast.'));
  if (!forecast) throw new Error('no forecast record was kept');
  const value: unknown = JSON.parse(forecast[1]).value;
  console.log(`  kept forecast record for one place: ${(forecast[0].length + forecast[1].length) / 1000} k characters`);
  // A day of refreshes every 10 minutes, moving between three places.
  const storage = new MemoryStorage();
  let now = Date.now();
  const store = new LastKnownStore(storage, () => now);
  for (let i = 0; i < 144; i += 1) {
    store.save('forecast', ['reykjavik', 'akureyri', 'egilsstadir'][i % 3]!, value);
    now += 600_000;
  }
  console.log(`  after a day of refreshes (144 saves over 3 places): ${storage.length} records, ${(storage.chars() / 1000).toFixed(1)} k characters`);
}

await main();
