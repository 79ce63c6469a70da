import { settings } from '../../core/config/settings';
import { isRecord } from '../../core/helpers';
import { resolveOpenMeteoLocation } from '../model';
import { readDaily, readHourly } from './open-meteo-forecast-reader';
import {
  answeredLocation, firstLocationAnswer, OpenMeteoEndpoint, type OpenMeteoProviderConfig,
} from './open-meteo-request';
import type { Forecast, ForecastProvider, ProviderOptions } from '../model';

const HOURLY_VARIABLES =
  'temperature_2m,precipitation,precipitation_probability,weather_code,cloud_cover,wind_speed_10m,wind_direction_10m,wind_gusts_10m';
const DAILY_VARIABLES =
  'weather_code,temperature_2m_min,temperature_2m_max,precipitation_sum,precipitation_probability_max,wind_speed_10m_max,sunrise,sunset';

export class OpenMeteoForecastProvider implements ForecastProvider {
  readonly id = 'open-meteo-forecast';
  readonly name = 'Open-Meteo Forecast';
  private readonly endpoint: OpenMeteoEndpoint;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.endpoint = new OpenMeteoEndpoint(config, settings.open_meteo_base_url);
  }

  async getForecast(options: ProviderOptions = {}): Promise<Forecast> {
    const location = resolveOpenMeteoLocation(options);
    const answer = await this.endpoint.get({
      path: '/v1/forecast',
      latitude: location.latitude,
      longitude: location.longitude,
      parameters: [
        ['hourly', HOURLY_VARIABLES],
        ['daily', DAILY_VARIABLES],
        ['forecast_days', '7'],
        ['wind_speed_unit', 'ms'],
        ['timezone', 'auto'],
      ],
      signal: options.signal,
      timeoutMessage: 'Open-Meteo forecast request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Open-Meteo forecast request failed with HTTP ${answer.status}.`);
    const body = firstLocationAnswer(answer.body);
    if (!isRecord(body) || !isRecord(body.hourly) || !isRecord(body.daily)) {
      throw new Error('Open-Meteo forecast response is missing hourly or daily data.');
    }
    const offset = body.utc_offset_seconds;
    return {
      providerId: this.id,
      generatedAt: new Date(),
      location: answeredLocation(body, location),
      hourly: readHourly(body.hourly, offset, body.hourly_units),
      daily: readDaily(body.daily, offset, body.daily_units),
    };
  }
}
