/// <reference lib="webworker" />
// The matching worker: the whole pipeline off the page's thread.
import { abortError, errorText, isAbortError } from '../../core/helpers';
import { ArcgisRoadGeometrySource, type RoadGeometryFetcher } from './road-geometry-query';
import { RoadSectionAttributionResolver } from './resolver';
import type { FromWorker, ToWorker } from './worker-protocol';

declare const self: DedicatedWorkerGlobalScope;

interface Job {
  readonly controller: AbortController;
  readonly pages: Map<number, { resolve: (page: { status: number; body: string }) => void; reject: (error: Error) => void }>;
}

const jobs = new Map<number, Job>();
let nextRequest = 0;
const post = (message: FromWorker) => self.postMessage(message);

function fetcherFor(jobId: number, job: Job): RoadGeometryFetcher {
  return {
    getJson(query, signal) {
      if (signal?.aborted) return Promise.reject(abortError());
      const request = nextRequest++;
      return new Promise((resolve, reject) => {
        job.pages.set(request, { resolve, reject });
        signal?.addEventListener('abort', () => {
          job.pages.delete(request);
          reject(abortError());
        }, { once: true });
        post({ type: 'fetch', job: jobId, request, query: query.toString() });
      });
    },
  };
}

async function resolve(jobId: number, message: Extract<ToWorker, { type: 'resolve' }>): Promise<void> {
  const job: Job = { controller: new AbortController(), pages: new Map() };
  jobs.set(jobId, job);
  try {
    const resolver = new RoadSectionAttributionResolver(new ArcgisRoadGeometrySource(fetcherFor(jobId, job)));
    const result = await resolver.resolve(message.route, job.controller.signal);
    if (!job.controller.signal.aborted) post({ type: 'result', job: jobId, result });
  } catch (error) {
    if (!isAbortError(error)) post({ type: 'failed', job: jobId, message: errorText(error) });
  } finally {
    jobs.delete(jobId);
  }
}

self.addEventListener('message', (event: MessageEvent<ToWorker>) => {
  const message = event.data;
  if (message.type === 'resolve') {
    void resolve(message.job, message);
    return;
  }
  const job = jobs.get(message.job);
  if (!job) return;
  if (message.type === 'abort') job.controller.abort();
  else {
    const page = job.pages.get(message.request);
    job.pages.delete(message.request);
    if (message.type === 'page') page?.resolve({ status: message.status, body: message.body });
    else page?.reject(new Error(message.message));
  }
});
