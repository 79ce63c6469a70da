// The national summary's full IMO fetch (the hourly observations plus eleven
// ten-minute regions, three at a time) and its computation, and the
// Open-Meteo fallback for every catalogue place, in Debian's chromium against
// the fixture service: time from navigation to the card ready, and the longest
// main-thread task from the summary's first request on (long tasks are those
// over 50 ms; the other cards render in the same span, so this is an upper bound).
import { startFixtureServer } from '../fixtures/fixture-server';
import { FixtureClient } from '../fixtures/client';
import { launchChromium, startUiServer } from '../tests/support/ui-server';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const median = (values: number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

const fixture = await startFixtureServer({
  httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
  httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
});
const client = new FixtureClient(fixture.httpOrigin);
const ui = await startUiServer({ upstream: fixture.httpOrigin });
const browser = await launchChromium();

async function run(fallback: boolean): Promise<{ readyMs: number; longestTaskMs: number; provider: string }> {
  await client.reset();
  if (fallback) {
    await client.setMode('imo-observations-hour', 'status', { status: 503 });
    await client.setMode('imo-observations-10min', 'status', { status: 503 });
  }
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 }, ignoreHTTPSErrors: true, timezoneId: 'Atlantic/Reykjavik' });
  await page.addInitScript(() => {
    const w = window as unknown as { tasks: [number, number][] };
    w.tasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) w.tasks.push([entry.startTime, entry.duration]);
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.goto(`${ui.url}/`);
  await page.waitForSelector('.national-summary-panel[data-status="ready"]', { timeout: 60_000 });
  // Only the tasks from the summary's first request on: the boot's and the scene's come before it.
  const result = await page.evaluate(() => {
    const first = performance.getEntriesByType('resource')
      .filter((entry) => /observations\/aws|latitude=[^&]*%2C|latitude=[^&]*,/.test(entry.name))
      .reduce((earliest, entry) => Math.min(earliest, entry.startTime), Infinity);
    const tasks = (window as unknown as { tasks: [number, number][] }).tasks.filter(([start]) => start >= first);
    return {
      readyMs: Math.round(performance.now()),
      longestTaskMs: Math.round(tasks.reduce((longest, [, duration]) => Math.max(longest, duration), 0)),
      provider: document.querySelector<HTMLElement>('.national-summary-panel')?.dataset.provider ?? '',
    };
  });
  await page.close();
  return result;
}

try {
  for (const fallback of [false, true]) {
    const runs = [];
    for (let i = 0; i < RUNS; i += 1) runs.push(await run(fallback));
    const label = fallback ? 'Open-Meteo fallback (IMO 503)' : 'IMO hourly + eleven regions';
    console.log(`${label}: navigation → card ready median ${median(runs.map((r) => r.readyMs))} ms `
      + `(${Math.min(...runs.map((r) => r.readyMs))}–${Math.max(...runs.map((r) => r.readyMs))}), `
      + `longest main-thread task median ${median(runs.map((r) => r.longestTaskMs))} ms `
      + `(max ${Math.max(...runs.map((r) => r.longestTaskMs))}), provider ${runs[0]!.provider || '—'}`);
  }
} finally {
  await browser.close();
  await ui.close();
  await fixture.close();
}
