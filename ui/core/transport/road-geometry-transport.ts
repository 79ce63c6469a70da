import { TransportClient } from './request';
import type { TransportOptions } from './types';

const PATH = '/arcgis/rest/services/data/vegakerfi/MapServer/6/query';

export interface RoadGeometryResponse {
  status: number;
  body: string;
}

export class RoadGeometryTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  async getJson(query: URLSearchParams, signal?: AbortSignal): Promise<RoadGeometryResponse> {
    const text = query.toString();
    const response = await this.client.request({
      command: 'fetch_vegagerdin_json',
      args: { resource: 'road-geometry', query: text },
      proxyUrl: `/api/vegagerdin${PATH}?${text}`,
      directUrl: (base) => `${base.vegagerdin_map_base_url}${PATH}?${text}`,
      headers: { Accept: 'application/json' },
      signal,
    });
    return { status: response.status, body: response.body };
  }
}
