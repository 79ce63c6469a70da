import { optionalQuery, parseJsonResponse, TransportClient } from './request';
import type { TransportOptions } from './types';

export type ImoHazardResource = 'earthquakes' | 'volcano';

const PATHS: Record<ImoHazardResource, { proxy: string; direct: string }> = {
  earthquakes: { proxy: '/api/imo-quakes/events', direct: '/quakes/events' },
  volcano: {
    proxy: '/api/imo-volcano/volcano/general-information/volcanoes-status',
    direct: '/epos/volcano/general-information/volcanoes-status',
  },
};

export class ImoHazardTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  /** Returns the parsed JSON, or throws a short English error. */
  async getJson(resource: ImoHazardResource, query: URLSearchParams = new URLSearchParams(), signal?: AbortSignal): Promise<unknown> {
    const paths = PATHS[resource];
    if (!paths) throw new Error('Unsupported IMO hazard resource.');
    const headers: Record<string, string> = { Accept: 'application/geo+json, application/json' };
    // Only the earthquake API is versioned.
    if (resource === 'earthquakes') headers['x-vi-api-version'] = '2026-07-01';
    const suffix = optionalQuery(query);
    const response = await this.client.request({
      command: 'fetch_imo_hazard',
      args: { resource, query: query.toString() },
      proxyUrl: `${paths.proxy}${suffix}`,
      directUrl: (base) => `${base.imo_api_base_url}${paths.direct}${suffix}`,
      headers,
      signal,
    });
    return parseJsonResponse(response, 'IMO hazard service', (status) => `IMO hazard request failed with HTTP ${status}.`);
  }
}
