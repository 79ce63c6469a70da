import { ImoXmlTransport, type TransportResponse } from '../../core/transport';
import { abortError } from '../../core/helpers';
import type { ImoXmlSource } from './imo-xml-source';

interface Entry {
  answer: Promise<TransportResponse>;
  controller: AbortController;
  settled: boolean;
  settledAt: number;
  waiters: number;
}

/**
 * One station answer for every caller of a refresh: the current-conditions card
 * and the forecast panel ask for the same station within moments of each other.
 * A request is shared while it runs and for a short while after it succeeded;
 * it is aborted only when every caller waiting for it has given up.
 */
export class SharedImoXmlSource implements ImoXmlSource {
  private readonly entries = new Map<string, Entry>();

  constructor(
    private readonly inner: ImoXmlSource = new ImoXmlTransport(),
    private readonly reuseMs = 10_000,
    private readonly now: () => number = () => Date.now(),
  ) {}

  getXml(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    if (signal?.aborted) return Promise.reject(abortError());
    const key = query.toString();
    let entry = this.entries.get(key);
    if (entry && entry.settled && this.now() - entry.settledAt > this.reuseMs) entry = undefined;
    if (!entry) entry = this.start(key, query);
    return this.wait(key, entry, signal);
  }

  private start(key: string, query: URLSearchParams): Entry {
    const controller = new AbortController();
    const entry: Entry = { answer: this.inner.getXml(query, controller.signal), controller, settled: false, settledAt: 0, waiters: 0 };
    const forget = (): void => { if (this.entries.get(key) === entry) this.entries.delete(key); };
    entry.answer.then(
      (response) => {
        entry.settled = true;
        entry.settledAt = this.now();
        // An error status reaches the callers waiting now, never a later refresh.
        if (response.status < 200 || response.status > 299) forget();
      },
      // A failed answer is never handed to a later caller.
      forget,
    );
    this.entries.set(key, entry);
    return entry;
  }

  private wait(key: string, entry: Entry, signal?: AbortSignal): Promise<TransportResponse> {
    entry.waiters += 1;
    return new Promise<TransportResponse>((resolve, reject) => {
      const onAbort = (): void => {
        entry.waiters -= 1;
        if (entry.waiters === 0 && !entry.settled) {
          entry.controller.abort();
          if (this.entries.get(key) === entry) this.entries.delete(key);
        }
        reject(abortError());
      };
      signal?.addEventListener('abort', onAbort, { once: true });
      entry.answer.then(
        (response) => { signal?.removeEventListener('abort', onAbort); entry.waiters -= 1; resolve(response); },
        (error: unknown) => { signal?.removeEventListener('abort', onAbort); entry.waiters -= 1; reject(error); },
      );
    });
  }
}

/** The app's one shared station source: the current-conditions card and the forecast panel use it. */
export const sharedImoXmlSource = new SharedImoXmlSource();
