import { isAbortError } from '../helpers/abort';
import { toError } from '../helpers/error-text';
import { optionalQuery, parseJsonResponse, TransportClient } from './request';
import type { TransportBaseUrls, TransportOptions } from './types';

export type AuroraResource = 'kp' | 'kp-forecast' | 'weather';

const PATHS: Record<AuroraResource, { proxy: string; direct: (base: TransportBaseUrls) => string }> = {
  kp: {
    proxy: '/api/aurora-noaa/products/noaa-planetary-k-index.json',
    direct: (base) => `${base.swpc_base_url}/products/noaa-planetary-k-index.json`,
  },
  'kp-forecast': {
    proxy: '/api/aurora-noaa/products/noaa-planetary-k-index-forecast.json',
    direct: (base) => `${base.swpc_base_url}/products/noaa-planetary-k-index-forecast.json`,
  },
  weather: {
    proxy: '/api/aurora-weather/v1/forecast',
    direct: (base) => `${base.open_meteo_base_url}/v1/forecast`,
  },
};

export class AuroraTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  /** Returns the parsed JSON; every failure but an abort reads "Aurora {resource}: …". */
  async getJson(resource: AuroraResource, query: URLSearchParams = new URLSearchParams(), signal?: AbortSignal): Promise<unknown> {
    try {
      const paths = PATHS[resource];
      if (!paths) throw new Error('Unsupported aurora resource.');
      const suffix = optionalQuery(query);
      const response = await this.client.request({
        command: 'fetch_aurora_json',
        args: { resource, query: query.toString() },
        proxyUrl: `${paths.proxy}${suffix}`,
        directUrl: (base) => `${paths.direct(base)}${suffix}`,
        headers: { Accept: 'application/json' },
        signal,
      });
      return parseJsonResponse(response, 'Aurora service', (status) => `HTTP ${status}.`);
    } catch (error) {
      if (isAbortError(error)) throw error;
      throw new Error(`Aurora ${resource}: ${toError(error).message}`);
    }
  }
}
