import { TransportClient } from './request';
import type { TransportOptions, TransportResponse } from './types';

export type ImoObservationResource = 'hour' | '10min';

const HEADERS = { Accept: 'application/json' };

export class ImoObservationTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  getHourlyObservations(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    return this.getObservations('hour', query, signal);
  }

  getTenMinuteObservations(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    return this.getObservations('10min', query, signal);
  }

  getObservations(resource: ImoObservationResource, query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    if (resource !== 'hour' && resource !== '10min') {
      return Promise.reject(new Error('Unsupported IMO observation resource.'));
    }
    const text = query.toString();
    const path = `/observations/aws/${resource}?${text}`;
    return this.client.request({
      command: 'fetch_imo_weather',
      args: { resource, query: text },
      proxyUrl: `/api/imo-weather${path}`,
      directUrl: (base) => `${base.imo_api_base_url}/weather${path}`,
      headers: HEADERS,
      signal,
    });
  }
}
