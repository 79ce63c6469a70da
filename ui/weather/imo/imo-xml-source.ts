import type { TransportResponse } from '../../core/transport';

/** What the IMO providers need of the XML transport. */
export interface ImoXmlSource {
  getXml(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse>;
}
