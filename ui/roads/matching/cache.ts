// One matching per route: the road conditions, closures and both verdicts ask
// for the same route, and a repeated journey needs no new queries.
import { abortError } from '../../core/helpers';
import type { JourneyRoute } from '../journey/model';
import type { AttributionResult, AttributionSource } from './attribution';

/** The route's identity by its geometry: two routes between the same places may differ. */
export function routeKey(route: JourneyRoute): string {
  const points = route.geometry.points;
  let hash = 2166136261;
  const mix = (value: number) => {
    const text = value.toFixed(6);
    for (let i = 0; i < text.length; i += 1) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619);
  };
  for (const p of points) {
    mix(p.latitude);
    mix(p.longitude);
  }
  mix(route.totalDistanceMeters);
  return `${route.id}#${points.length}#${(hash >>> 0).toString(16)}`;
}

interface Entry {
  readonly key: string;
  readonly controller: AbortController;
  readonly result: Promise<AttributionResult>;
  waiting: number;
  settled: boolean;
}

export class CachedAttributionResolver implements AttributionSource {
  private entry: Entry | null = null;

  constructor(private readonly inner: AttributionSource) {}

  resolve(route: JourneyRoute, signal?: AbortSignal): Promise<AttributionResult> {
    if (signal?.aborted) return Promise.reject(abortError());
    const key = routeKey(route);
    let entry = this.entry;
    if (!entry || entry.key !== key) {
      const controller = new AbortController();
      const created: Entry = { key, controller, result: this.inner.resolve(route, controller.signal), waiting: 0, settled: false };
      created.result.then(
        (result) => {
          created.settled = true;
          // A failed matching may succeed next time: keep only what worked.
          if (result.status === 'failed' && this.entry === created) this.entry = null;
        },
        () => {
          created.settled = true;
          if (this.entry === created) this.entry = null;
        },
      );
      this.entry = entry = created;
    }
    return this.wait(entry, signal);
  }

  /** The shared matching, given up by one caller's abort; stopped when every caller gave up. */
  private wait(entry: Entry, signal?: AbortSignal): Promise<AttributionResult> {
    entry.waiting += 1;
    return new Promise<AttributionResult>((resolve, reject) => {
      let left = false;
      const leave = () => {
        if (left) return;
        left = true;
        signal?.removeEventListener('abort', onAbort);
        entry.waiting -= 1;
      };
      const onAbort = () => {
        if (left) return;
        leave();
        reject(abortError());
        if (entry.waiting === 0 && !entry.settled) {
          entry.controller.abort();
          if (this.entry === entry) this.entry = null;
        }
      };
      signal?.addEventListener('abort', onAbort, { once: true });
      entry.result.then(
        (value) => {
          if (left) return;
          leave();
          resolve(value);
        },
        (error: unknown) => {
          if (left) return;
          leave();
          reject(error);
        },
      );
    });
  }
}
