// Matching the 386 km ring-road journey (about 10,000 route points) to the
// dense generated road network in the real program window (WebKitGTK under
// Xvfb): the embedded worker from the program's scheme, every geometry page
// through the native command, as in a live journey.
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { ringRoadRouteShape } from '../fixtures/model/dense-network';
import { ProgramSandbox } from '../tests/support/program';
import { matchingWorkerPath, RUN_MATCHING_IN_WINDOW, type WindowMatchingRun } from '../tests/support/window-matching';
import { windowBinary as binary, WindowDriver } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
// The same timer probe for 4 s with no matching: what the page's own painting costs.
const IDLE_GAP = `
  const done = arguments[0];
  const started = performance.now();
  let longest = 0, last = started;
  const probe = () => { const now = performance.now(); longest = Math.max(longest, now - last); last = now; if (now - started < 4000) setTimeout(probe, 0); else done(longest); };
  setTimeout(probe, 0);`;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

if (!existsSync(binary)) {
  console.log(`matching in the real window: skipped, no program at ${binary} (make native-fixture)`);
} else {
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: null,
  });
  const points = ringRoadRouteShape().map(([longitude, latitude]) => ({ longitude, latitude }));
  const route = {
    id: 'journey-route:reykjavik->akureyri',
    origin: { id: 'reykjavik', name: 'Reykjavík', ...points[0]! },
    destination: { id: 'akureyri', name: 'Akureyri', ...points.at(-1)! },
    via: [],
    geometry: { points },
    totalDistanceMeters: 386_000,
    estimatedDurationSeconds: 17_000,
  };
  try {
    await WindowDriver.with(async (driver) => {
      for (const featureCount of (process.env.BENCH_FEATURES ?? "30000,50000").split(",").map(Number)) {
        await fetch(`${fixture.httpOrigin}/__fixture/scenario`, { method: 'POST', body: JSON.stringify({ denseRoadNetwork: { featureCount } }) });
        const runs: WindowMatchingRun[] = [];
        const idle: number[] = [];
        const sandbox = ProgramSandbox.create(binary);
        try {
          await driver.session(sandbox.launcherScript(), async (session) => {
            await session.command('POST', '/timeouts', { script: 120_000 });
            for (let run = 0; run <= RUNS; run += 1) {
              const result = (await session.executeAsync(RUN_MATCHING_IN_WINDOW, [matchingWorkerPath(), route])) as WindowMatchingRun;
              if (result.error || result.message?.type !== 'result') throw new Error(`matching failed: ${result.error ?? JSON.stringify(result.message)}`);
              if (run > 0) runs.push(result); // the first run warms the fixture's network
              if (run > 0) idle.push((await session.executeAsync(IDLE_GAP, [])) as number);
            }
          });
        } finally {
          await sandbox.exitStatus().catch(() => undefined);
          sandbox.dispose();
        }
        const last = runs.at(-1)!;
        const matchedKm = last.message!.result!.attributions.filter((a) => a.classification === 'matched').reduce((n, a) => n + a.routeEndMeters - a.routeStartMeters, 0) / 1000;
        console.log(
          `real window (WebKitGTK), ${featureCount} road features, route ${points.length} points: last geometry answer → attribution median ${median(runs.map((r) => r.afterLastAnswerMs)).toFixed(0)} ms ` +
            `(min ${Math.min(...runs.map((r) => r.afterLastAnswerMs)).toFixed(0)}, max ${Math.max(...runs.map((r) => r.afterLastAnswerMs)).toFixed(0)}); ` +
            `whole matching median ${median(runs.map((r) => r.elapsedMs)).toFixed(0)} ms; longest gap of a zero-delay timer on the page median ${median(runs.map((r) => r.longestGapMs)).toFixed(0)} ms ` +
            `(max ${Math.max(...runs.map((r) => r.longestGapMs)).toFixed(0)}; the page's own longest handler median ${median(runs.map((r) => r.longestHandlerMs)).toFixed(1)} ms, max ${Math.max(...runs.map((r) => r.longestHandlerMs)).toFixed(1)}; the same page idle for 4 s: median ${median(idle).toFixed(0)} ms, max ${Math.max(...idle).toFixed(0)}); ${last.pages} pages, ${last.message!.result!.candidates?.length ?? 0} candidates, ${matchedKm.toFixed(1)} km matched, ` +
            `status ${last.message!.result!.status}; ${runs.length} runs`,
        );
      }
    });
  } finally {
    await fixture.close();
  }
}
