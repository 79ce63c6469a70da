// The IMO's active warning feed. A page always asks its own origin: the
// development proxy and the program's relay both forward this path, so the
// service never sees a cross-origin request with a custom header.
import { settings } from '../../core/config/settings';
import { withTimeout } from '../../core/helpers';
import type { CapRecord } from './cap-record';
import { errorText } from '../../core/helpers';

export const CAP_FEED_RELAY_PATH = '/api/imo-cap/capbroker/active/detailed/all';
export const CAP_API_VERSION = '2026-04-14';
/** Longer than the relay's own limit, so its clearer error arrives first. */
export const CAP_FEED_TIMEOUT_MS = 25_000;

export interface CapFeedOptions {
  signal?: AbortSignal;
  fetch?: (input: string, init?: RequestInit) => Promise<Response>;
  /** Where to ask; by default the same-origin relay path in a page, the service itself elsewhere. */
  url?: string;
  timeoutMs?: number;
}

function feedUrl(): string {
  if (typeof window !== 'undefined') return CAP_FEED_RELAY_PATH;
  return `${settings.imo_api_base_url}/cap/capbroker/active/detailed/all`;
}

/** Reads a feed answer: 204 is an empty feed; anything but a JSON array fails. */
export function readCapFeed(status: number, body: string): CapRecord[] {
  if (status === 204) return [];
  if (status < 200 || status > 299) throw new Error(`IMO CAP request failed (${status}).`);
  if (body.trim() === '') throw new Error(`IMO CAP response body is empty (HTTP ${status}).`);
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch (error) {
    throw new Error(`IMO CAP response is not valid JSON: ${errorText(error)}`);
  }
  if (!Array.isArray(value)) throw new Error('IMO CAP response is invalid: expected an array.');
  return value as CapRecord[];
}

export async function fetchActiveCapFeed(options: CapFeedOptions = {}): Promise<CapRecord[]> {
  const fetchImpl = options.fetch ?? ((input: string, init?: RequestInit) => fetch(input, init));
  const url = options.url ?? feedUrl();
  return withTimeout(
    async (signal) => {
      const response = await fetchImpl(url, {
        method: 'GET',
        headers: { Accept: 'application/json', 'x-vi-api-version': CAP_API_VERSION },
        cache: 'no-store',
        signal,
      });
      return readCapFeed(response.status, await response.text());
    },
    'IMO CAP request timed out.',
    options.signal,
    options.timeoutMs ?? CAP_FEED_TIMEOUT_MS,
  );
}
