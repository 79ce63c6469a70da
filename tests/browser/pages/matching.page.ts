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
const longTasks: number[] = [];
new PerformanceObserver((list) => list.getEntries().forEach((e) => longTasks.push(e.duration))).observe({ type: 'longtask', buffered: true });

const source = createAttributionSource();

Object.assign(window, {
  matching: {
    counts,
    longTasks,
    async resolve(route: JourneyRoute, abortAfterMs?: number) {
      const controller = new AbortController();
      if (abortAfterMs !== undefined) setTimeout(() => controller.abort(), abortAfterMs);
      const started = performance.now();
      try {
        const result = await source.resolve(route, controller.signal);
        return { ok: true, result, elapsedMs: performance.now() - started };
      } catch (error) {
        return { ok: false, name: (error as Error).name, elapsedMs: performance.now() - started };
      }
    },
  },
});
document.documentElement.dataset.ready = 'true';
