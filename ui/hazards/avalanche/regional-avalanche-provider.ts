// The five regional forecasts, each through the same-origin relay. The relay
// stamps when it got the data from the IMO; an answer without a fresh stamp is
// not trusted as current.
import type { Language } from '../../core/i18n/types';
import { AVALANCHE_REGIONS, parseRegionalForecast, readForecastTime, type RegionalAvalancheForecast } from './regional-avalanche-forecast';
import { MINUTE_MS } from '../../core/time';

export const FETCHED_AT_HEADER = 'x-frelka-source-fetched-at';
export const MAX_RELAY_AGE_MS = MINUTE_MS;

/** A forecast, "none" for a region without one this season (HTTP 204), or an error. */
export type RegionalResult =
  | { kind: 'forecast'; forecast: RegionalAvalancheForecast }
  | { kind: 'none'; retrievedAt: Date }
  | { kind: 'failed'; message: string };

export interface RegionalAvalancheProviderOptions {
  fetch?: (input: string, init?: RequestInit) => Promise<Response>;
  now?: () => number;
}

export function regionPath(code: string, language: Language): string {
  return `/api/imo-avalanche/forecast/details/${encodeURIComponent(code)}/?lang=${language}`;
}

export class RegionalAvalancheProvider {
  private readonly fetchImpl: (input: string, init?: RequestInit) => Promise<Response>;
  private readonly now: () => number;

  constructor(options: RegionalAvalancheProviderOptions = {}) {
    this.fetchImpl = options.fetch ?? ((input, init) => fetch(input, init));
    this.now = options.now ?? Date.now;
  }

  async getRegion(code: string, language: Language, signal?: AbortSignal): Promise<RegionalResult> {
    const init: RequestInit = { method: 'GET', headers: { Accept: 'application/json' }, cache: 'no-store' };
    if (signal) init.signal = signal;
    const response = await this.fetchImpl(regionPath(code, language), init);
    if (response.status < 200 || response.status > 299) throw new Error(`IMO avalanche HTTP ${response.status}`);
    const retrievedAt = this.retrievedAt(response.headers.get(FETCHED_AT_HEADER));
    if (response.status === 204) return { kind: 'none', retrievedAt };
    if (!(response.headers.get('content-type') ?? '').toLowerCase().includes('application/json')) {
      throw new Error('IMO avalanche response is not JSON');
    }
    let body: unknown;
    try {
      body = JSON.parse(await response.text());
    } catch {
      throw new Error('Invalid IMO forecast object');
    }
    return { kind: 'forecast', forecast: parseRegionalForecast(body, code, retrievedAt) };
  }

  /** Every region, in display order; one region's failure leaves the others alone. */
  async getAll(language: Language, signal?: AbortSignal): Promise<Map<string, RegionalResult>> {
    const settled = await Promise.allSettled(AVALANCHE_REGIONS.map((region) => this.getRegion(region.code, language, signal)));
    const results = new Map<string, RegionalResult>();
    settled.forEach((outcome, index) => {
      const code = AVALANCHE_REGIONS[index]!.code;
      results.set(code, outcome.status === 'fulfilled'
        ? outcome.value
        : { kind: 'failed', message: outcome.reason instanceof Error ? outcome.reason.message : String(outcome.reason) });
    });
    return results;
  }

  private retrievedAt(header: string | null): Date {
    const time = readForecastTime(header ?? undefined);
    const now = this.now();
    if (time > now || now - time > MAX_RELAY_AGE_MS) throw new Error('IMO retrieval metadata is stale or invalid');
    return new Date(time);
  }
}
