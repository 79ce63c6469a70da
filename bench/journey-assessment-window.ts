// A live journey Reykjavík → Akureyri along the ring road in the real program
// window: from the moment the route's attribution is known to the assessed
// result shown in the panel, and the requests of each refresh (road status
// per distinct section, weather, warnings). The first run matches the route;
// later submits of the same route reuse the matcher's cache. Two networks:
// the fixture's compact one, and the ring-road journey of the matching
// benchmark (a route point about every 33 m over a dense generated network).
import { existsSync } from 'node:fs';
import { FixtureClient } from '../fixtures/client';
import { startFixtureServer } from '../fixtures/fixture-server';
import { sleep, spread, windowBinary as binary, WindowDriver, type WindowSession } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);

const PICK = `
  const [slot, query, id] = arguments;
  const input = document.querySelector('#journey-' + slot + '-input');
  input.value = query;
  input.dispatchEvent(new Event('input', { bubbles: true }));
  return new Promise((done) => {
    const tick = () => {
      const option = document.querySelector('[data-journey-suggestions="' + slot + '"] [data-journey-suggestion="' + id + '"]');
      if (option) { option.click(); done(true); } else setTimeout(tick, 20);
    };
    tick();
  });`;

const SUBMIT = `
  const done = arguments[arguments.length - 1];
  const panel = document.getElementById('journey-panel');
  const start = performance.now();
  performance.clearMarks('frelka:journey-attribution-resolved');
  const box = panel.querySelector('[data-journey-assessment]');
  if (box) delete box.dataset.journeyAssessmentLevel;
  const observer = new MutationObserver(() => {
    const level = panel.querySelector('[data-journey-assessment]')?.dataset.journeyAssessmentLevel;
    if (panel.dataset.journeyState !== 'success' || !level) return;
    observer.disconnect();
    const shown = performance.now();
    requestAnimationFrame(() => {
      const mark = performance.getEntriesByName('frelka:journey-attribution-resolved').at(-1);
      done({ total: shown - start, fromAttribution: mark ? shown - mark.startTime : null, painted: performance.now() - start, level });
    });
  });
  observer.observe(panel, { subtree: true, attributes: true, childList: true });
  panel.querySelector('[data-journey-submit]').click();`;

interface Run { total: number; fromAttribution: number | null; painted: number; level: string }

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
  });
  const client = new FixtureClient(fixture.httpOrigin);
  const setups = [
    { name: 'compact network', scenario: {} },
    { name: 'ring-road journey, 30,000 road features', scenario: { denseRouteShape: true, denseRoadNetwork: { featureCount: 30_000 } } },
  ];
  try {
    for (const setup of setups) {
    await fetch(`${fixture.httpOrigin}/__fixture/scenario`, { method: 'POST', body: JSON.stringify({ roadSurfaces: { Húnaþing: 'LOKAD' }, ...setup.scenario }) });
    console.log(`-- ${setup.name}`);
    await WindowDriver.with(async (driver) => {
      await driver.session(binary, async (session: WindowSession) => {
        await session.command('POST', '/window/rect', { width: 1280, height: 900 });
        await session.command('POST', '/timeouts', { script: 120_000 });
        for (let poll = 0; poll < 600; poll += 1) {
          const ready = await session.execute(`const p = document.getElementById('journey-panel'); const v = document.getElementById('vegagerdin-panel');
            return !!p && p.dataset.journeyMode === 'live' && !p.hidden && !!v && ['ready', 'error', 'empty', 'partial'].includes(v.dataset.status);`);
          if (ready) break;
          await sleep(100);
        }
        // Let the dashboard's own cards (road weather, warnings) finish their first requests.
        await sleep(6000);
        await session.execute(PICK, ['origin', 'Reykjav', 'reykjavik']);
        await session.execute(PICK, ['destination', 'Akurey', 'akureyri']);
        const later: Run[] = [];
        for (let run = 0; run <= RUNS; run += 1) {
          await client.clearRequests();
          const result = (await session.executeAsync(SUBMIT)) as Run;
          const log = await client.requests();
          const wheres = log.filter((r) => r.resource === 'vegagerdin-road-status').map((r) => new URLSearchParams(r.query).get('where') ?? '');
          // By section: the journey's conditions and closures. By id: the route map checking a closure's line.
          const status = wheres.filter((w) => w.startsWith('NRVEGUR='));
          const byId = wheres.filter((w) => w.startsWith('IDBUTUR=')).length;
          const count = (resource: string) => log.filter((r) => r.resource === resource).length;
          console.log(
            `real window, ${run === 0 ? 'first (matching)' : `refresh ${run}`}: attribution → assessed result shown ` +
              `${result.fromAttribution?.toFixed(0) ?? '—'} ms, submit → shown ${result.total.toFixed(0)} ms (painted ${result.painted.toFixed(0)} ms), level ${result.level}; ` +
              `road status by section ${status.length} requests for ${new Set(status).size} sections, by id ${byId}, road geometry ${count('vegagerdin-road-geometry')}, ` +
              `IMO XML ${count('imo-xml')}, Open-Meteo ${count('open-meteo-forecast')}, CAP ${count('imo-cap')}, Valhalla ${count('valhalla-route')}`,
          );
          if (run > 0) later.push(result);
          await sleep(500);
        }
        const from = spread(later.map((r) => r.fromAttribution ?? Number.NaN));
        const total = spread(later.map((r) => r.total));
        console.log(`real window, refreshes (${RUNS}): attribution → shown median ${from.median.toFixed(0)} ms (${from.min.toFixed(0)}–${from.max.toFixed(0)}), ` +
          `submit → shown median ${total.median.toFixed(0)} ms (${total.min.toFixed(0)}–${total.max.toFixed(0)})`);
      });
    });
    }
  } finally {
    await fixture.close();
  }
}

await main();
