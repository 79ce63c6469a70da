export interface TransportResponse {
  status: number;
  contentType: string | null;
  body: string;
}

export type TransportMode = 'native' | 'proxy' | 'direct';

/** What every native fetch command resolves with. */
export interface ImoHttpResponse {
  status: number;
  content_type: string | null;
  body: string;
}

export type FetchLike = (input: string, init?: RequestInit) => Promise<Response>;

/** Base URLs a transport needs for its direct mode; defaults come from the settings. */
export interface TransportBaseUrls {
  imo_xml_base_url: string;
  imo_api_base_url: string;
  swpc_base_url: string;
  open_meteo_base_url: string;
  vegagerdin_map_base_url: string;
  umferdin_base_url: string;
}

export interface TransportOptions {
  fetch?: FetchLike;
  baseUrls?: Partial<TransportBaseUrls>;
}
