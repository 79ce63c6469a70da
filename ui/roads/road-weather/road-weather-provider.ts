// The road administration's station catalogue and the traffic service's live
// weather feed, read into stations and the one record per station to show.

import { VegagerdinTransport, type TransportResponse, type VegagerdinResource } from '../../core/transport';
import { readArcgisAnswer, type ArcgisErrorTexts } from '../arcgis';
import { isRecord, withTimeout } from '../../core/helpers';
import { feedStationId, normaliseFeedRecord } from './observation-record';
import { assertQualityPolicy } from './observation-quality';
import { VegagerdinProviderError } from './provider-error';
import { selectObservation } from './record-selection';
import { readCatalogStations } from './station-catalog';
import { DEFAULT_QUALITY_POLICY, type QualityPolicy, type RoadWeatherObservation, type RoadWeatherStation } from './types';

export interface VegagerdinSource {
  getJson(resource: VegagerdinResource, query?: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse>;
}

export const WEATHER_STATIONS_QUERY_HASH = '50cc89261be8bc788bdfdadf62bf075ec26b72d9e2096a94d411a242dc521ddf';

export function stationCatalogQuery(): URLSearchParams {
  return new URLSearchParams({
    where: 'VIRK = 1',
    outFields: 'NR,NAFN,VIRK,NRVEGUR,NRKAFLI,PNT_Z,VEDURSTOFUNUMER',
    returnGeometry: 'true',
    outSR: '4326',
    f: 'json',
  });
}

export function weatherLiveQuery(): URLSearchParams {
  return new URLSearchParams({
    operationName: 'WeatherStations',
    variables: JSON.stringify({ testdata: false }),
    extensions: JSON.stringify({ persistedQuery: { version: 1, sha256Hash: WEATHER_STATIONS_QUERY_HASH } }),
  });
}

const CATALOG_ERRORS: ArcgisErrorTexts = {
  httpStatus: (status) => new VegagerdinProviderError(`Vegagerdin request failed with HTTP ${status}.`, status),
  invalidJson: () => new VegagerdinProviderError('Vegagerdin returned invalid JSON.'),
  serviceError: (message, code) => new VegagerdinProviderError(message ?? 'Vegagerdin ArcGIS request failed.', code),
};

/**
 * Longer than the native command's own 12 s, so inside the program its error
 * text is the one shown; a page behind the development proxy has no other limit.
 */
export const VEGAGERDIN_TIMEOUT_MS = 15_000;

/** One request to the road administration's services with the time limit. */
export function requestVegagerdin(
  transport: VegagerdinSource, resource: VegagerdinResource, query: URLSearchParams, signal: AbortSignal | undefined, timeoutMs: number,
): Promise<TransportResponse> {
  const seconds = Math.round(timeoutMs / 1000);
  return withTimeout((limited) => transport.getJson(resource, query, limited), `Vegagerdin request timed out after ${seconds} seconds.`, signal, timeoutMs);
}

export interface RoadWeatherProviderOptions {
  transport?: VegagerdinSource;
  clock?: () => Date;
  policy?: QualityPolicy;
  timeoutMs?: number;
}

export class RoadWeatherProvider {
  private readonly transport: VegagerdinSource;
  private readonly clock: () => Date;
  readonly policy: QualityPolicy;
  private readonly timeoutMs: number;

  constructor(options: RoadWeatherProviderOptions = {}) {
    this.transport = options.transport ?? new VegagerdinTransport();
    this.clock = options.clock ?? (() => new Date());
    this.policy = options.policy ?? DEFAULT_QUALITY_POLICY;
    this.timeoutMs = options.timeoutMs ?? VEGAGERDIN_TIMEOUT_MS;
    assertQualityPolicy(this.policy);
  }

  async getStations(signal?: AbortSignal): Promise<RoadWeatherStation[]> {
    const response = await requestVegagerdin(this.transport, 'station-catalog', stationCatalogQuery(), signal, this.timeoutMs);
    return readCatalogStations(readArcgisAnswer(response, CATALOG_ERRORS).features);
  }

  async getObservation(stationId: string, signal?: AbortSignal): Promise<RoadWeatherObservation | null> {
    const id = typeof stationId === 'string' ? stationId.trim() : '';
    if (id === '') throw new VegagerdinProviderError('Vegagerdin station id is required.');
    const response = await requestVegagerdin(this.transport, 'weather-live', weatherLiveQuery(), signal, this.timeoutMs);
    return selectObservation(readFeed(response, id), this.clock(), this.policy);
  }
}

/**
 * The feed's records, normalised; entries that are not objects are skipped.
 * With a station id only that station's records (the feed lists every station,
 * and reading the others would be wasted work).
 */
export function readFeed(response: TransportResponse, stationId?: string): RoadWeatherObservation[] {
  if (response.status < 200 || response.status > 299) {
    throw new VegagerdinProviderError(`Vegagerdin request failed with HTTP ${response.status}.`, response.status);
  }
  let body: unknown;
  try {
    body = JSON.parse(response.body);
  } catch {
    throw new VegagerdinProviderError('Vegagerdin returned invalid JSON.');
  }
  const record = isRecord(body) ? body : {};
  if (Array.isArray(record.errors) && record.errors.length > 0) {
    const first: unknown = record.errors[0];
    const message = isRecord(first) && typeof first.message === 'string' && first.message.trim() !== '' ? first.message : null;
    throw new VegagerdinProviderError(message ?? 'Umferdin GraphQL request failed.');
  }
  const data = isRecord(record.data) ? record.data : null;
  const stations = data && isRecord(data.WeatherStations) ? data.WeatherStations : null;
  const results = stations?.results;
  if (!Array.isArray(results)) throw new VegagerdinProviderError('Umferdin weather feed returned an unexpected payload.');
  const records: RoadWeatherObservation[] = [];
  for (const entry of results) {
    if (!isRecord(entry)) continue;
    if (stationId !== undefined && feedStationId(entry) !== stationId) continue;
    records.push(normaliseFeedRecord(entry));
  }
  return records;
}
