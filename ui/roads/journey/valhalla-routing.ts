// Live routing through a Valhalla service: "/route" with the locations, the
// legs' shapes joined into one line, the length read in kilometres.
//
// Valhalla's server refuses CORS preflights (OPTIONS answers 405), so a JSON
// POST can only be sent same-origin: a page posts to its own "/api/valhalla"
// route. The program window has no POST relay; it asks the service itself
// with the same request in the `json` query parameter, a plain GET that needs
// no preflight and that Valhalla answers with an open CORS header.

import { selectTransportMode, type TransportMode } from '../../core/transport';
import { isAbortError, isRecord, withTimeout } from '../../core/helpers';
import type { Place, RoutePoint, RoutingOutcome, RoutingProvider } from './model';
import { decodePolyline } from './polyline';

export const VALHALLA_BROWSER_PREFIX = '/api/valhalla';
export const PUBLIC_VALHALLA_BASE_URL = 'https://valhalla1.openstreetmap.de';
export const VALHALLA_TIMEOUT_MS = 20_000;

// Valhalla's answers for "there is no drivable route between these places":
// unconnected regions, no road near a location, unreachable, no path.
const NO_ROUTE_CODES = new Set([170, 171, 172, 440, 441, 442]);

type FetchLike = (input: string, init: RequestInit) => Promise<Response>;

export interface ValhallaRoutingOptions {
  /** The service (the routing setting); the program window asks it directly, without it the public instance. */
  readonly baseUrl?: string;
  readonly fetch?: FetchLike;
  readonly timeoutMs?: number;
  /** Chosen per call by default: "native" in the program window, "proxy" in a page, "direct" without one. */
  readonly mode?: TransportMode;
}

const notFound = (message: string): RoutingOutcome => ({ ok: false, reason: 'route-not-found', message });
const failure = (message: string): RoutingOutcome => ({ ok: false, reason: 'provider-failure', message });

export class ValhallaRoutingProvider implements RoutingProvider {
  private readonly fetchImpl: FetchLike;

  constructor(private readonly options: ValhallaRoutingOptions = {}) {
    this.fetchImpl = options.fetch ?? ((input, init) => fetch(input, init));
  }

  private request(body: string, signal: AbortSignal): Promise<Response> {
    const mode = this.options.mode ?? selectTransportMode();
    const service = (this.options.baseUrl ?? PUBLIC_VALHALLA_BASE_URL).replace(/\/+$/, '');
    if (mode === 'native') {
      return this.fetchImpl(`${service}/route?${new URLSearchParams({ json: body }).toString()}`, { method: 'GET', signal });
    }
    const base = mode === 'proxy' ? VALHALLA_BROWSER_PREFIX : service;
    return this.fetchImpl(`${base}/route`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body, signal });
  }

  async route(origin: Place, destination: Place, signal: AbortSignal, via: readonly Place[] = []): Promise<RoutingOutcome> {
    const aborted: RoutingOutcome = { ok: false, reason: 'aborted', message: 'Live Valhalla route request was aborted.' };
    const body = JSON.stringify({
      locations: [origin, ...via, destination].map((place) => ({ lat: place.latitude, lon: place.longitude })),
      costing: 'auto',
    });
    let status: number;
    let text: string;
    try {
      [status, text] = await withTimeout(
        async (limited) => {
          const response = await this.request(body, limited);
          return [response.status, await response.text()] as const;
        },
        'Live Valhalla routing request timed out.',
        signal,
        this.options.timeoutMs ?? VALHALLA_TIMEOUT_MS,
      );
    } catch (error) {
      if (signal.aborted || isAbortError(error)) return aborted;
      // fetch's own texts ("Failed to fetch", "Load failed") say nothing to a user.
      if (error instanceof TypeError) return failure('Live Valhalla routing request could not reach the service.');
      return failure(error instanceof Error ? error.message : String(error));
    }
    return readValhallaAnswer(status, text);
  }
}

/** The routing outcome for one answer of the service. */
export function readValhallaAnswer(status: number, text: string): RoutingOutcome {
  let answer: unknown;
  try {
    answer = JSON.parse(text);
  } catch {
    answer = undefined;
  }
  if (status < 200 || status > 299) {
    // No route is an HTTP 400 with an error code; every other error is the service failing.
    if (isRecord(answer) && typeof answer.error_code === 'number' && NO_ROUTE_CODES.has(answer.error_code)) {
      const detail = typeof answer.error === 'string' && answer.error.trim() !== '' ? answer.error.trim() : 'No route';
      return notFound(`Live Valhalla found no route (error ${answer.error_code}: ${detail}).`);
    }
    return failure(`Live Valhalla routing request failed with HTTP ${status}.`);
  }
  if (answer === undefined) return failure('Live Valhalla routing response was not valid JSON.');
  if (!isRecord(answer)) return notFound('Live Valhalla reported no route.');
  if ('error' in answer || !('trip' in answer)) {
    return notFound(typeof answer.error === 'string' && answer.error !== '' ? answer.error : 'Live Valhalla reported no route.');
  }
  const trip = answer.trip;
  const summary = isRecord(trip) ? trip.summary : undefined;
  const legs = isRecord(trip) ? trip.legs : undefined;
  if (!isRecord(summary) || !isFiniteNumber(summary.length) || !isFiniteNumber(summary.time) || !Array.isArray(legs) || legs.length === 0) {
    return notFound('Live Valhalla route response contained no usable distance/duration/legs.');
  }
  const noGeometry = notFound('Live Valhalla route response contained no usable geometry.');
  const points: RoutePoint[] = [];
  for (const leg of legs) {
    const shape = isRecord(leg) ? leg.shape : undefined;
    if (typeof shape !== 'string' || shape === '') return noGeometry;
    try {
      points.push(...decodePolyline(shape));
    } catch {
      return noGeometry;
    }
  }
  if (points.length < 2) return noGeometry;
  const kilometres = trip !== undefined && isRecord(trip) && trip.units === 'miles' ? summary.length * 1.609344 : summary.length;
  return { ok: true, points, totalDistanceMeters: kilometres * 1000, estimatedDurationSeconds: summary.time };
}

function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}
