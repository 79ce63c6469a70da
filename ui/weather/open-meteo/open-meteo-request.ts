import type { ResolvedLocation, WeatherLocation } from '../model';
import { finiteOrNull } from '../model';
import { withTimeout } from '../../core/helpers';

export type FetchFunction = (input: string, init?: RequestInit) => Promise<Response>;

/** A decoded Open-Meteo answer with its HTTP status. */
export interface OpenMeteoAnswer {
  status: number;
  ok: boolean;
  body: unknown;
}

export interface OpenMeteoRequest {
  baseUrl: string;
  path: string;
  query: URLSearchParams;
  signal?: AbortSignal;
  /** Worded by the caller so the message names its own provider. */
  timeoutMessage: string;
}

/** Shortest decimal text of a coordinate (64.1466 stays "64.1466"). */
export function coordinateText(value: number): string {
  return String(value);
}

/**
 * One direct GET to Open-Meteo with its own time limit. A non-success status is
 * returned, not thrown, so each provider words its own message; the body is
 * only decoded for a success.
 */
export async function requestOpenMeteo(fetchFn: FetchFunction, request: OpenMeteoRequest): Promise<OpenMeteoAnswer> {
  const url = `${request.baseUrl.replace(/\/+$/, '')}${request.path}?${request.query.toString()}`;
  return withTimeout(
    async (signal) => {
      const response = await fetchFn(url, { headers: { Accept: 'application/json' }, signal });
      if (!response.ok) return { status: response.status, ok: false, body: null };
      return { status: response.status, ok: true, body: await response.json() };
    },
    request.timeoutMessage,
    request.signal,
  );
}

/** Default fetch, bound late so tests and tools can swap the global. */
export const globalFetch: FetchFunction = (input, init) => fetch(input, init);

export interface OpenMeteoProviderConfig {
  fetch?: FetchFunction;
  baseUrl?: string;
}

export interface OpenMeteoQuery {
  path: string;
  latitude: number;
  longitude: number;
  /** Sent after the coordinates, in this order. */
  parameters: [string, string][];
  signal?: AbortSignal;
  timeoutMessage: string;
}

/** One Open-Meteo service as a provider reaches it: the configured fetch and base URL, or the defaults. */
export class OpenMeteoEndpoint {
  private readonly fetchFn: FetchFunction;
  private readonly baseUrl: string;

  constructor(config: OpenMeteoProviderConfig, defaultBaseUrl: string) {
    this.fetchFn = config.fetch ?? globalFetch;
    this.baseUrl = config.baseUrl ?? defaultBaseUrl;
  }

  get(query: OpenMeteoQuery): Promise<OpenMeteoAnswer> {
    return requestOpenMeteo(this.fetchFn, {
      baseUrl: this.baseUrl,
      path: query.path,
      query: new URLSearchParams([
        ['latitude', coordinateText(query.latitude)],
        ['longitude', coordinateText(query.longitude)],
        ...query.parameters,
      ]),
      signal: query.signal,
      timeoutMessage: query.timeoutMessage,
    });
  }
}

/** The answer for the first location when the service sent a list of them. */
export function firstLocationAnswer(body: unknown): unknown {
  return Array.isArray(body) ? body[0] : body;
}

/** The requested place at the grid point the answer was computed for, with its elevation when sent. */
export function answeredLocation(body: Record<string, unknown>, requested: ResolvedLocation): WeatherLocation {
  const elevation = finiteOrNull(body.elevation);
  return {
    id: requested.id,
    name: requested.name,
    latitude: finiteOrNull(body.latitude) ?? requested.latitude,
    longitude: finiteOrNull(body.longitude) ?? requested.longitude,
    ...(elevation === null ? {} : { elevationMeters: elevation }),
  };
}

export function arrayAt(record: Record<string, unknown>, key: string, index: number): unknown {
  const list = record[key];
  return Array.isArray(list) ? list[index] : undefined;
}
