// Test doubles for the two ways the weather providers reach the network.
import type { TransportResponse } from '../../core/transport';
import type { FetchFunction } from '../open-meteo';
import type { ImoXmlSource } from '../imo';

export type XmlAnswer = Partial<TransportResponse> | ((query: URLSearchParams, signal?: AbortSignal) => Promise<TransportResponse>);

/** An XML transport that records every query and answers from a body or a function. */
export class FakeXmlTransport implements ImoXmlSource {
  readonly queries: string[] = [];
  constructor(private readonly answer: XmlAnswer) {}

  getXml(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    this.queries.push(query.toString());
    if (typeof this.answer === 'function') return this.answer(query, signal);
    return Promise.resolve({ status: 200, contentType: 'text/xml', body: '', ...this.answer });
  }
}

/** A request that never answers until its signal aborts, like a stalled service. */
export function stalled<T>(signal?: AbortSignal): Promise<T> {
  return new Promise<T>((_, reject) => {
    signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError')), { once: true });
  });
}

export type FetchAnswer = { status?: number; json: unknown } | 'stall' | Error;

/** A fetch that records URLs and answers by path ("/v1/forecast", "/v1/air-quality"). */
export function fakeFetch(answers: Record<string, FetchAnswer>): FetchFunction & { urls: string[] } {
  const urls: string[] = [];
  const fn = async (input: string, init?: RequestInit): Promise<Response> => {
    urls.push(input);
    const answer = answers[new URL(input).pathname];
    if (answer === undefined) throw new Error(`No fake answer for ${input}`);
    if (answer === 'stall') return stalled<Response>(init?.signal ?? undefined);
    if (answer instanceof Error) throw answer;
    return new Response(JSON.stringify(answer.json), {
      status: answer.status ?? 200,
      headers: { 'content-type': 'application/json' },
    });
  };
  return Object.assign(fn, { urls });
}
