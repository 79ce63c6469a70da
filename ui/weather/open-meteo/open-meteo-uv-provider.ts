import { settings } from '../../core/config/settings';
import { finiteOrNull } from '../model';
import { isRecord } from '../../core/helpers';
import { OpenMeteoEndpoint, type OpenMeteoProviderConfig } from './open-meteo-request';

export interface CoordinateRequest {
  latitude: number;
  longitude: number;
  signal?: AbortSignal;
}

export class OpenMeteoUvProvider {
  readonly id = 'open-meteo-uv';
  private readonly endpoint: OpenMeteoEndpoint;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.endpoint = new OpenMeteoEndpoint(config, settings.open_meteo_air_quality_base_url);
  }

  async getCurrentUvIndex(location: CoordinateRequest): Promise<number> {
    if (!Number.isFinite(location.latitude) || !Number.isFinite(location.longitude)) {
      throw new Error('UV provider requires coordinates.');
    }
    const answer = await this.endpoint.get({
      path: '/v1/air-quality',
      latitude: location.latitude,
      longitude: location.longitude,
      parameters: [
        ['current', 'uv_index'],
        ['timezone', 'auto'],
      ],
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
