import { settings } from '../core/config/settings';
import { finiteOrNull } from './numbers';
import type { OpenMeteoProviderConfig } from './open-meteo-current-provider';
import { coordinateText, globalFetch, isRecord, requestOpenMeteo, type FetchFunction } from './open-meteo-request';

export interface CoordinateRequest {
  latitude: number;
  longitude: number;
  signal?: AbortSignal;
}

export class OpenMeteoUvProvider {
  readonly id = 'open-meteo-uv';
  private readonly fetchFn: FetchFunction;
  private readonly baseUrl: string;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.fetchFn = config.fetch ?? globalFetch;
    this.baseUrl = config.baseUrl ?? settings.open_meteo_air_quality_base_url;
  }

  async getCurrentUvIndex(location: CoordinateRequest): Promise<number> {
    if (!Number.isFinite(location.latitude) || !Number.isFinite(location.longitude)) {
      throw new Error('UV provider requires coordinates.');
    }
    const answer = await requestOpenMeteo(this.fetchFn, {
      baseUrl: this.baseUrl,
      path: '/v1/air-quality',
      query: new URLSearchParams([
        ['latitude', coordinateText(location.latitude)],
        ['longitude', coordinateText(location.longitude)],
        ['current', 'uv_index'],
        ['timezone', 'auto'],
      ]),
      signal: location.signal,
      timeoutMessage: 'UV request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`UV request failed with HTTP ${answer.status}.`);
    const current = isRecord(answer.body) ? answer.body.current : undefined;
    const index = isRecord(current) ? finiteOrNull(current.uv_index) : null;
    if (index === null) throw new Error('UV response did not include a valid current UV index.');
    return Math.max(0, index);
  }
}
