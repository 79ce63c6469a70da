// The road matching of a journey on its own: the attribution source with its
// worker, the transport going through the page's "/api" routes.
import { createAttributionSource } from '../../../ui/roads/matching';
import type { JourneyRoute } from '../../../ui/roads/journey/model';

const counts = { workers: 0 };
const NativeWorker = window.Worker;
window.Worker = class extends NativeWorker {
  constructor(url: string | URL, options?: WorkerOptions) {
    super(url, options);
    counts.workers += 1;
  }
};

// Every main-thread task over 50 ms since the page opened.
const longTasks: { startTime: number; duration: number }[] = [];
new PerformanceObserver((list) => list.getEntries().forEach((e) => longTasks.push({ startTime: e.startTime, duration: e.duration }))).observe({ type: 'longtask', buffered: true });

// When the last road-geometry answer had been read, for the benchmark.
const timing = { lastGeometryAnswerAt: 0, geometryAnswers: 0, geometryBytes: 0 };
const nativeFetch = window.fetch.bind(window);
window.fetch = async (input, init) => {
  const response = await nativeFetch(input, init);
  if (!String(input).includes('/vegakerfi/')) return response;
  const body = await response.text();
  timing.lastGeometryAnswerAt = performance.now();
  timing.geometryAnswers += 1;
  timing.geometryBytes += body.length;
  return new Response(body, { status: response.status, headers: response.headers });
};

const source = createAttributionSource();

Object.assign(window, {
  matching: {
    counts,
    longTasks,
    timing,
    async resolve(route: JourneyRoute, abortAfterMs?: number) {
      const controller = new AbortController();
      if (abortAfterMs !== undefined) setTimeout(() => controller.abort(), abortAfterMs);
      const started = performance.now();
      try {
        const result = await source.resolve(route, controller.signal);
        const finished = performance.now();
        return { ok: true, result, elapsedMs: finished - started, afterLastAnswerMs: finished - timing.lastGeometryAnswerAt, startedAt: started, finishedAt: finished };
      } catch (error) {
        return { ok: false, name: (error as Error).name, elapsedMs: performance.now() - started };
      }
    },
  },
});
document.documentElement.dataset.ready = 'true';
