// Asks the IMO for the last 24 hours of earthquakes and reads the answer.
import { isNativeShell } from '../../core/transport';
import { defaultHazardSource, fetchHazardJson, type HazardJsonSource } from '../shared/hazard-request';
import { parseEarthquakes } from './earthquake-parser';
import {
  EARTHQUAKE_TIMEOUT_MESSAGE,
  EARTHQUAKE_TIMEOUT_MS,
  EARTHQUAKE_WINDOW_MS,
  NATIVE_COUNT_THRESHOLD,
  type EarthquakeSnapshot,
} from './earthquake-types';

export interface EarthquakeProviderOptions {
  source?: HazardJsonSource;
  timeoutMs?: number;
  /** Decided per request, like the transport mode. */
  countThreshold?: () => number;
}

export function defaultCountThreshold(): number {
  return isNativeShell() ? NATIVE_COUNT_THRESHOLD : 0;
}

export class EarthquakeProvider {
  private readonly source: HazardJsonSource;
  private readonly timeoutMs: number;
  private readonly countThreshold: () => number;

  constructor(options: EarthquakeProviderOptions = {}) {
    this.source = options.source ?? defaultHazardSource();
    this.timeoutMs = options.timeoutMs ?? EARTHQUAKE_TIMEOUT_MS;
    this.countThreshold = options.countThreshold ?? defaultCountThreshold;
  }

  async getEarthquakes(now: Date = new Date(), signal?: AbortSignal): Promise<EarthquakeSnapshot> {
    const query = new URLSearchParams();
    query.set('start_time', new Date(now.getTime() - EARTHQUAKE_WINDOW_MS).toISOString());
    query.set('end_time', now.toISOString());
    query.set('format', 'json');
    query.set('system', 'seiscomp');
    const answer = await fetchHazardJson(this.source, 'earthquakes', query, this.timeoutMs, EARTHQUAKE_TIMEOUT_MESSAGE, signal);
    return parseEarthquakes(answer, now, this.countThreshold());
  }
}
