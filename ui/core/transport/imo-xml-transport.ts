import { TransportClient } from './request';
import type { TransportOptions, TransportResponse } from './types';

const HEADERS = { Accept: 'application/xml,text/xml' };

export class ImoXmlTransport {
  private readonly client: TransportClient;

  constructor(options: TransportOptions = {}) {
    this.client = new TransportClient(options);
  }

  getXml(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    const text = query.toString();
    // The service answers on "/" only; "/?" stays even when the query is empty.
    return this.client.request({
      command: 'fetch_imo_xml',
      args: { query: text },
      proxyUrl: `/api/imo/?${text}`,
      directUrl: (base) => `${base.imo_xml_base_url}/?${text}`,
      headers: HEADERS,
      signal,
    });
  }
}
