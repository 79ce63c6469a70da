import { settings } from '../../core/config/settings';
import { isRecord } from '../../core/helpers';
import { OpenMeteoEndpoint, type OpenMeteoProviderConfig } from './open-meteo-request';
import { readOpenMeteoTime } from './open-meteo-time';
import type { CoordinateRequest } from './open-meteo-uv-provider';
import { ICELAND_TIME_ZONE } from '../../core/time';

export interface SunTimes {
  sunrise: Date;
  sunset: Date;
}

export class OpenMeteoSunTimesProvider {
  readonly id = 'open-meteo-sun-times';
  private readonly endpoint: OpenMeteoEndpoint;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.endpoint = new OpenMeteoEndpoint(config, settings.open_meteo_base_url);
  }

  async getSunTimes(location: CoordinateRequest): Promise<SunTimes> {
    if (!Number.isFinite(location.latitude) || !Number.isFinite(location.longitude)) {
      throw new Error('Sun-times provider requires coordinates.');
    }
    const answer = await this.endpoint.get({
      path: '/v1/forecast',
      latitude: location.latitude,
      longitude: location.longitude,
      parameters: [
        ['daily', 'sunrise,sunset'],
        ['forecast_days', '1'],
        ['timezone', ICELAND_TIME_ZONE],
      ],
      signal: location.signal,
      timeoutMessage: 'Sun-times request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Sun-times request failed with HTTP ${answer.status}.`);
    const body = isRecord(answer.body) ? answer.body : {};
    const daily = isRecord(body.daily) ? body.daily : {};
    const sunriseText = Array.isArray(daily.sunrise) ? daily.sunrise[0] : undefined;
    const sunsetText = Array.isArray(daily.sunset) ? daily.sunset[0] : undefined;
    if (sunriseText == null || sunsetText == null) {
      throw new Error('Sun-times response did not include sunrise and sunset.');
    }
    // Zone-less times are local to the requested zone, at the offset the answer gives.
    const sunrise = readOpenMeteoTime(sunriseText, body.utc_offset_seconds);
    if (!sunrise) throw new Error('Open-Meteo returned invalid sunrise.');
    const sunset = readOpenMeteoTime(sunsetText, body.utc_offset_seconds);
    if (!sunset) throw new Error('Open-Meteo returned invalid sunset.');
    return { sunrise, sunset };
  }
}
