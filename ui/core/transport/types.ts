import type { FrelkaSettings } from '../config/settings';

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
export type TransportBaseUrls = Pick<
  FrelkaSettings,
  'imo_xml_base_url' | 'imo_api_base_url' | 'swpc_base_url' | 'open_meteo_base_url' | 'vegagerdin_map_base_url' | 'umferdin_base_url'
>;

export interface TransportOptions {
  fetch?: FetchLike;
  baseUrls?: Partial<TransportBaseUrls>;
}
