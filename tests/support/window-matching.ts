// Road matching in the program window: the page side of the matching worker
// written out as a page script, so a test or benchmark can run the worker the
// program embeds, loaded from the program's own scheme, with every road
// geometry page fetched through the native command.
import { readdirSync } from 'node:fs';
import { resolve } from 'node:path';

/** The worker's path in the asset table, from the built UI. */
export function matchingWorkerPath(distDir = resolve(process.cwd(), 'build/fixture/dist')): string {
  const name = readdirSync(resolve(distDir, 'assets')).find((file) => /^attribution\.worker-[\w-]{8}\.js$/.test(file));
  if (!name) throw new Error(`no matching worker in ${distDir}/assets`);
  return `/assets/${name}`;
}

export interface WindowMatchingRun {
  readonly error?: string;
  readonly message?: { type: string; result?: { status: string; attributions: { roadNumber: string | null; roadSection: string | null; classification: string; routeStartMeters: number; routeEndMeters: number }[]; candidates?: unknown[] } };
  readonly elapsedMs: number;
  readonly afterLastAnswerMs: number;
  /** The longest gap between runs of a zero-delay timer on the page: an upper bound on its longest task. */
  readonly longestGapMs: number;
  /** The longest the page's own part took at once: a message from the worker, or an answer passed on to it. */
  readonly longestHandlerMs: number;
  readonly pages: number;
}

/** For executeAsync: arguments are the worker path, the route and the callback. */
export const RUN_MATCHING_IN_WINDOW = `
  const [workerPath, route, done] = arguments;
  const started = performance.now();
  let lastAnswer = started, pages = 0, longest = 0, last = started, running = true, handler = 0;
  const timed = (work) => { const t = performance.now(); const value = work(); handler = Math.max(handler, performance.now() - t); return value; };
  const probe = () => { const now = performance.now(); longest = Math.max(longest, now - last); last = now; if (running) setTimeout(probe, 0); };
  setTimeout(probe, 0);
  const finish = (value) => { running = false; worker.terminate(); done({ ...value, elapsedMs: performance.now() - started, afterLastAnswerMs: performance.now() - lastAnswer, longestGapMs: longest, longestHandlerMs: handler, pages }); };
  const worker = new Worker(workerPath, { type: 'module' });
  worker.onerror = (event) => finish({ error: String(event.message || 'worker error') });
  worker.onmessage = async (event) => {
    const m = timed(() => event.data);
    if (m.type !== 'fetch') return finish({ message: m });
    try {
      const answer = await timed(() => window.__FRELKA_INVOKE__('fetch_vegagerdin_json', { resource: 'road-geometry', query: m.query }));
      lastAnswer = performance.now();
      pages += 1;
      timed(() => worker.postMessage({ type: 'page', job: m.job, request: m.request, status: Number(answer.status), body: answer.body }));
    } catch (error) {
      worker.postMessage({ type: 'page-failed', job: m.job, request: m.request, message: String(error) });
    }
  };
  worker.postMessage({ type: 'resolve', job: 1, route });`;
