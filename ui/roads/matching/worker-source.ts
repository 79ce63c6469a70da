// The page's side of the matching worker: it answers the worker's page
// requests through the transport and hands back the worker's result. When no
// worker can be started, the same pipeline runs on the page.
import { abortError, errorText, isAbortError } from '../../core/helpers';
import type { JourneyRoute } from '../journey/model';
import type { AttributionResult, AttributionSource } from './attribution';
import { ArcgisRoadGeometrySource, type RoadGeometryFetcher } from './road-geometry-query';
import { RoadSectionAttributionResolver } from './resolver';
import type { FromWorker, ToWorker } from './worker-protocol';

interface PendingJob {
  readonly route: JourneyRoute;
  readonly controller: AbortController;
  readonly resolve: (result: AttributionResult) => void;
  readonly reject: (error: unknown) => void;
}

export class WorkerAttributionSource implements AttributionSource {
  private worker: Worker | null = null;
  private broken = false;
  private nextJob = 0;
  private readonly jobs = new Map<number, PendingJob>();

  constructor(private readonly fetcher: RoadGeometryFetcher, private readonly createWorker: () => Worker = defaultWorker) {}

  resolve(route: JourneyRoute, signal?: AbortSignal): Promise<AttributionResult> {
    if (signal?.aborted) return Promise.reject(abortError());
    const worker = this.ensureWorker();
    if (!worker) return this.onPage(route, signal);
    const job = this.nextJob++;
    return new Promise<AttributionResult>((resolve, reject) => {
      const controller = new AbortController();
      const finish = () => {
        this.jobs.delete(job);
        signal?.removeEventListener('abort', onAbort);
      };
      const onAbort = () => {
        finish();
        controller.abort();
        this.post({ type: 'abort', job });
        reject(abortError());
      };
      signal?.addEventListener('abort', onAbort, { once: true });
      this.jobs.set(job, {
        route,
        controller,
        resolve: (result) => { finish(); resolve(result); },
        reject: (error) => { finish(); reject(error); },
      });
      // Plain data only: the route record may carry getters or class instances.
      this.post({ type: 'resolve', job, route: JSON.parse(JSON.stringify(route)) as JourneyRoute });
    });
  }

  /** Ends the worker; pending journeys fail. */
  destroy(): void {
    this.worker?.terminate();
    this.worker = null;
    for (const job of this.jobs.values()) job.reject(abortError());
  }

  private onPage(route: JourneyRoute, signal?: AbortSignal): Promise<AttributionResult> {
    return new RoadSectionAttributionResolver(new ArcgisRoadGeometrySource(this.fetcher)).resolve(route, signal);
  }

  private ensureWorker(): Worker | null {
    if (this.worker || this.broken) return this.worker;
    try {
      const worker = this.createWorker();
      worker.addEventListener('message', (event: MessageEvent<FromWorker>) => this.onMessage(event.data));
      worker.addEventListener('error', (event) => this.onWorkerError(event));
      this.worker = worker;
    } catch {
      this.broken = true;
    }
    return this.worker;
  }

  private onWorkerError(event: Event): void {
    event.preventDefault?.();
    console.error('[Journey] matching worker failed:', (event as ErrorEvent).message ?? 'unknown error');
    this.broken = true;
    this.worker?.terminate();
    this.worker = null;
    // The journeys under way go on without it.
    for (const job of [...this.jobs.values()]) {
      this.onPage(job.route, job.controller.signal).then(job.resolve, job.reject);
    }
  }

  private post(message: ToWorker): void {
    this.worker?.postMessage(message);
  }

  private onMessage(message: FromWorker): void {
    const job = this.jobs.get(message.job);
    if (!job) return;
    if (message.type === 'result') job.resolve(message.result);
    else if (message.type === 'failed') job.reject(new Error(message.message));
    else void this.fetchPage(message.job, message.request, message.query, job.controller.signal);
  }

  private async fetchPage(job: number, request: number, query: string, signal: AbortSignal): Promise<void> {
    try {
      const page = await this.fetcher.getJson(new URLSearchParams(query), signal);
      if (!signal.aborted) this.post({ type: 'page', job, request, status: page.status, body: page.body });
    } catch (error) {
      if (!signal.aborted && !isAbortError(error)) this.post({ type: 'page-failed', job, request, message: errorText(error) });
    }
  }
}

function defaultWorker(): Worker {
  return new Worker(new URL('./attribution.worker.ts', import.meta.url), { type: 'module' });
}
