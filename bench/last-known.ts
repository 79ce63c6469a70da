// Start to a filled screen from the last known data with every service
// stalled, in the real program window under Xvfb (median of repeated starts in
// one profile): the forecast card, and every card on its kept answer; and the
// size of the kept records after a day of refreshes.
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { RESOURCE_NAMES } from '../fixtures/types';
import { ProgramSandbox } from '../tests/support/program';
import { LAST_KNOWN_KEY_PREFIX, LastKnownStore } from '../ui/core/cache';
import { sleep, spread, windowBinary as binary, WindowDriver } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);

// The cards that keep an answer, and the sources every one of them is kept under.
const CARDS = ['forecast-panel', 'national-summary-panel', 'air-quality-panel', 'aurora-panel', 'earth-panel', 'warnings-panel', 'vegagerdin-panel', 'volcano-panel'];
const SOURCES = ['forecast', 'current-weather', 'national-summary', 'air-quality', 'aurora', 'earthquakes', 'warnings', 'road-weather', 'avalanche', 'volcano'];

// Filled from the cache: the panel stands on the kept forecast with its hour
// cards; "all": every card stands on its kept answer.
const PROBE = `
  const panel = document.getElementById('forecast-panel');
  const keys = Object.keys(localStorage).filter((key) => key.startsWith(${JSON.stringify(LAST_KNOWN_KEY_PREFIX)}));
  const sources = new Set(keys.map((key) => key.slice(${LAST_KNOWN_KEY_PREFIX.length}).split('.')[0]));
  return {
    filled: !!panel && panel.dataset.live === 'false' && panel.querySelectorAll('.forecast-hour-card').length === 12,
    all: ${JSON.stringify(CARDS)}.every((id) => document.getElementById(id)?.dataset.live === 'false'),
    live: !!panel && panel.dataset.live === 'true' && panel.dataset.status === 'ready'
      && ${JSON.stringify(SOURCES)}.every((source) => sources.has(source)),
    sinceNavigation: performance.now(),
    records: keys.map((key) => [key, localStorage.getItem(key)]),
    marks: Object.fromEntries(performance.getEntriesByType('mark').map((mark) => [mark.name, mark.startTime])),
  };`;

interface Probe {
  filled: boolean; all: boolean; live: boolean; sinceNavigation: number; records: [string, string][];
  marks: Record<string, number>;
}

async function waitFor(session: { execute(script: string): Promise<unknown> }, key: 'filled' | 'all' | 'live'): Promise<Probe> {
  for (let poll = 0; poll < 3000; poll += 1) {
    const probe = (await session.execute(PROBE)) as Probe;
    if (probe[key]) return probe;
    await sleep(10);
  }
  throw new Error(`the cards never became ${key}`);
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
  const allFromStart: number[] = [];
  const allFromNavigation: number[] = [];
  const startedMarks: number[] = [];
  const drawnMarks: number[] = [];
  const drawnFromStart: number[] = [];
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
          const all = await waitFor(session, 'all');
          allFromStart.push(Date.now() - started);
          allFromNavigation.push(all.sinceNavigation);
          // The boot's own marks: the cards drawn from the cache into the page, and the first frame after.
          let marks = all.marks;
          for (let poll = 0; poll < 500 && marks['frelka:cards-drawn'] === undefined; poll += 1) {
            await sleep(10);
            marks = ((await session.execute(PROBE)) as Probe).marks;
          }
          const navigationAt = Date.now() - started - ((await session.execute(PROBE)) as Probe).sinceNavigation;
          startedMarks.push(marks['frelka:cards-started']!);
          drawnMarks.push(marks['frelka:cards-drawn']!);
          drawnFromStart.push(navigationAt + marks['frelka:cards-drawn']!);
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
  console.log(`  navigation start -> every card drawn into the page from the cache (mark): ${summary(startedMarks)}`);
  console.log(`  navigation start -> first frame with the cards (mark): ${summary(drawnMarks)}`);
  console.log(`  program start -> first frame with the cards: ${summary(drawnFromStart)}`);
  console.log(`  program start -> every card on its kept answer (polled): ${summary(allFromStart)}`);
  console.log(`  navigation start -> every card on its kept answer (polled): ${summary(allFromNavigation)}`);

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

  // Every card's record from the live start, then a day of every card's
  // refreshes (every 10 minutes), the per-place ones moving between three places.
  const all = new MemoryStorage();
  for (const [key, text] of records) all.setItem(key, text);
  console.log(`  every card's records after one live start: ${all.length} records, ${(all.chars() / 1000).toFixed(1)} k characters`);
  const day = new LastKnownStore(all, () => now);
  const places = ['reykjavik', 'akureyri', 'egilsstadir'];
  for (let i = 0; i < 144; i += 1) {
    for (const [key, text] of records) {
      const rest = key.slice(LAST_KNOWN_KEY_PREFIX.length);
      const source = decodeURIComponent(rest.slice(0, rest.indexOf('.')));
      const place = decodeURIComponent(rest.slice(rest.indexOf('.') + 1));
      const perPlace = !['all', 'notices'].includes(place) && !place.startsWith('regions-');
      day.save(source, perPlace ? places[i % 3]! : place, JSON.parse(text).value);
    }
    now += 600_000;
  }
  console.log(`  every card after a day of refreshes over 3 places: ${all.length} records, ${(all.chars() / 1000).toFixed(1)} k characters`);
}

await main();
