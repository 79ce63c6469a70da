import { abortError } from '../helpers/abort';
import { toError } from '../helpers/error-text';
import { invokeNative, selectTransportMode } from './native-bridge';
import { settings } from '../config/settings';
import type { FetchLike, ImoHttpResponse, TransportBaseUrls, TransportOptions, TransportResponse } from './types';

/** "?" plus the query, or nothing for an empty query. */
export function optionalQuery(query: URLSearchParams): string {
  const text = query.toString();
  return text === '' ? '' : `?${text}`;
}

export interface TransportRequest {
  command: string;
  args: Record<string, unknown>;
  proxyUrl: string;
  directUrl: (base: TransportBaseUrls) => string;
  headers: Record<string, string>;
  signal?: AbortSignal | undefined;
}

/** Shared plumbing of every transport: mode choice, native call or fetch, abort rules. */
export class TransportClient {
  private readonly fetchImpl: FetchLike;
  private readonly baseOverrides: Partial<TransportBaseUrls>;

  constructor(options: TransportOptions = {}) {
    // Resolved at call time so a page's fetch (or a test's stub) is always the current one.
    this.fetchImpl = options.fetch ?? ((input, init) => fetch(input, init));
    this.baseOverrides = options.baseUrls ?? {};
  }

  async request(request: TransportRequest): Promise<TransportResponse> {
    const mode = selectTransportMode();
    if (mode === 'native') return this.requestNative(request);
    const url = mode === 'proxy' ? request.proxyUrl : request.directUrl(this.baseUrls());
    const init: RequestInit = { method: 'GET', headers: request.headers };
    if (request.signal) init.signal = request.signal;
    const response = await this.fetchImpl(url, init);
    const body = await response.text();
    return { status: response.status, contentType: response.headers.get('content-type'), body };
  }

  private async requestNative(request: TransportRequest): Promise<TransportResponse> {
    const { signal } = request;
    if (signal?.aborted) throw abortError();
    let result: ImoHttpResponse;
    try {
      result = await invokeNative<ImoHttpResponse>(request.command, request.args);
    } catch (error) {
      // The native request cannot be cancelled; an aborted caller only ever sees the abort.
      if (signal?.aborted) throw abortError();
      throw toError(error);
    }
    if (signal?.aborted) throw abortError();
    return {
      status: Number(result.status),
      contentType: typeof result.content_type === 'string' ? result.content_type : null,
      body: typeof result.body === 'string' ? result.body : '',
    };
  }

  private baseUrls(): TransportBaseUrls {
    return {
      imo_xml_base_url: this.baseOverrides.imo_xml_base_url ?? settings.imo_xml_base_url,
      imo_api_base_url: this.baseOverrides.imo_api_base_url ?? settings.imo_api_base_url,
      swpc_base_url: this.baseOverrides.swpc_base_url ?? settings.swpc_base_url,
      open_meteo_base_url: this.baseOverrides.open_meteo_base_url ?? settings.open_meteo_base_url,
      vegagerdin_map_base_url: this.baseOverrides.vegagerdin_map_base_url ?? settings.vegagerdin_map_base_url,
      umferdin_base_url: this.baseOverrides.umferdin_base_url ?? settings.umferdin_base_url,
    };
  }
}

/** Status, HTML, content-type and JSON checks shared by the checking transports. */
export function parseJsonResponse(response: TransportResponse, service: string, statusMessage: (status: number) => string): unknown {
  if (response.status < 200 || response.status > 299) throw new Error(statusMessage(response.status));
  if (response.body.trimStart().startsWith('<')) throw new Error(`${service} returned HTML instead of JSON.`);
  const contentType = response.contentType;
  if (contentType && !contentType.toLowerCase().includes('json')) {
    throw new Error(`${service} returned unexpected content type: ${contentType}.`);
  }
  try {
    return JSON.parse(response.body) as unknown;
  } catch {
    throw new Error(`${service} returned invalid JSON.`);
  }
}
