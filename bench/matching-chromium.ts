// Matching a 386 km ring-road journey (about 10,000 route points) to a dense
// road network in Debian's chromium: the fixture service generates tens of
// thousands of road features along the route; the matching runs in its worker
// as in the program. Reports, as medians over fresh pages, the time from the
// last road-geometry answer to the attribution, the whole matching, and the
// longest main-thread task while it ran.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';
import { FixtureClient } from '../fixtures/client';
import { startFixtureServer } from '../fixtures/fixture-server';
import { ringRoadRouteShape } from '../fixtures/model/dense-network';
import { fixtureUpstreams, viteProxyTable } from '../ui/dev/proxy';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const pagesRoot = fileURLToPath(new URL('../tests/browser/pages', import.meta.url));
const projectRoot = fileURLToPath(new URL('..', import.meta.url));
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

const fixture = await startFixtureServer({
  httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
  httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
  now: null,
});
const client = new FixtureClient(fixture.httpOrigin);
const server = await createServer({
  configFile: false,
  root: pagesRoot,
  logLevel: 'silent',
  worker: { format: 'es' },
  server: { host: '127.0.0.1', port: 0, fs: { allow: [projectRoot] }, proxy: viteProxyTable(fixtureUpstreams(fixture.httpOrigin)) },
});
await server.listen();
const address = server.httpServer!.address() as { port: number };
const executablePath = process.env.CHROMIUM_PATH || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
const version = browser.version().split('.')[0];

const shape = ringRoadRouteShape();
const points = shape.map(([longitude, latitude]) => ({ longitude, latitude }));
const route = {
  id: 'journey-route:reykjavik->akureyri',
  origin: { id: 'reykjavik', name: 'Reykjavík', ...points[0]! },
  destination: { id: 'akureyri', name: 'Akureyri', ...points.at(-1)! },
  via: [],
  geometry: { points },
  totalDistanceMeters: 386_000,
  estimatedDurationSeconds: 17_000,
};

interface Run { elapsedMs: number; afterLastAnswerMs: number; longestTaskMs: number; answers: number; megabytes: number; candidates: number; matched: number; status: string }

try {
  for (const featureCount of (process.env.BENCH_FEATURES ?? "30000,50000").split(",").map(Number)) {
    await fetch(`${fixture.httpOrigin}/__fixture/scenario`, { method: 'POST', body: JSON.stringify({ denseRoadNetwork: { featureCount } }) });
    const runs: Run[] = [];
    for (let run = 0; run <= RUNS; run += 1) {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${address.port}/matching.html`);
      await page.waitForSelector('html[data-ready="true"]');
      const r = (await page.evaluate(async (r) => {
        const m = (window as any).matching;
        const answer = await m.resolve(r);
        const during = m.longTasks.filter((t: any) => t.startTime + t.duration >= answer.startedAt && t.startTime <= answer.finishedAt);
        return {
          elapsedMs: answer.elapsedMs,
          afterLastAnswerMs: answer.afterLastAnswerMs,
          longestTaskMs: Math.max(0, ...during.map((t: any) => t.duration)),
          answers: m.timing.geometryAnswers,
          megabytes: m.timing.geometryBytes / 1e6,
          candidates: answer.result?.candidates?.length ?? 0,
          matched: (answer.result?.attributions ?? []).filter((a: any) => a.classification === 'matched').reduce((n: number, a: any) => n + a.routeEndMeters - a.routeStartMeters, 0) / 1000,
          status: answer.result?.status ?? answer.name,
        };
      }, route)) as Run;
      await page.close();
      if (run > 0) runs.push(r); // the first run warms the fixture's network and the module cache
    }
    const last = runs.at(-1)!;
    console.log(
      `chromium ${version}, ${featureCount} road features, route ${points.length} points: last geometry answer → attribution median ${median(runs.map((r) => r.afterLastAnswerMs)).toFixed(0)} ms ` +
        `(min ${Math.min(...runs.map((r) => r.afterLastAnswerMs)).toFixed(0)}, max ${Math.max(...runs.map((r) => r.afterLastAnswerMs)).toFixed(0)}); ` +
        `whole matching median ${median(runs.map((r) => r.elapsedMs)).toFixed(0)} ms; longest main-thread task median ${median(runs.map((r) => r.longestTaskMs)).toFixed(0)} ms ` +
        `(max ${Math.max(...runs.map((r) => r.longestTaskMs)).toFixed(0)}); ${last.answers} pages, ${last.megabytes.toFixed(1)} MB, ${last.candidates} candidates named by the attributions, ` +
        `${last.matched.toFixed(1)} km matched, status ${last.status}; ${runs.length} runs`,
    );
  }
} finally {
  await browser.close();
  await server.close();
  await client.reset().catch(() => undefined);
  await fixture.close();
}
