import { optionalQuery, TransportClient } from './request';
import type { TransportBaseUrls, TransportOptions, TransportResponse } from './types';

export type VegagerdinResource = 'weather-live' | 'station-catalog' | 'road-status';

const ARCGIS_PATHS = {
  'station-catalog': '/arcgis/rest/services/data/elit_maelistodvar/MapServer/15/query',
  'road-status': '/arcgis/rest/services/data/faerd/FeatureServer/15/query',
} as const;

function urls(resource: VegagerdinResource): { proxy: string; direct: (base: TransportBaseUrls) => string } | undefined {
  if (resource === 'weather-live') {
    return { proxy: '/api/vegagerdin-weather/graphql', direct: (base) => `${base.umferdin_base_url}/graphql` };
  }
  const path = ARCGIS_PATHS[resource];
  if (!path) return undefined;
  return { proxy: `/api/vegagerdin${path}`, direct: (base) => `${base.vegagerdin_map_base_url}${path}` };
}

export class VegagerdinTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  getJson(resource: VegagerdinResource, query: URLSearchParams = new URLSearchParams(), signal?: AbortSignal): Promise<TransportResponse> {
    const target = urls(resource);
    if (!target) return Promise.reject(new Error('Unsupported Vegagerdin resource.'));
    const suffix = optionalQuery(query);
    return this.client.request({
      command: 'fetch_vegagerdin_json',
      args: { resource, query: query.toString() },
      proxyUrl: `${target.proxy}${suffix}`,
      directUrl: (base) => `${target.direct(base)}${suffix}`,
      headers: { Accept: 'application/json' },
      signal,
    });
  }
}
