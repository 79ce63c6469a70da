import { settings } from '../core/config/settings';
import { resolveOpenMeteoLocation } from './default-weather-location';
import { finiteOrNull } from './numbers';
import type { OpenMeteoProviderConfig } from './open-meteo-current-provider';
import { readDaily, readHourly } from './open-meteo-forecast-reader';
import { coordinateText, globalFetch, isRecord, requestOpenMeteo, type FetchFunction } from './open-meteo-request';
import type { Forecast, ForecastProvider, ProviderOptions } from './types';

const HOURLY_VARIABLES =
  'temperature_2m,precipitation,precipitation_probability,weather_code,cloud_cover,wind_speed_10m,wind_direction_10m';
const DAILY_VARIABLES =
  'weather_code,temperature_2m_min,temperature_2m_max,precipitation_sum,precipitation_probability_max,wind_speed_10m_max,sunrise,sunset';

export class OpenMeteoForecastProvider implements ForecastProvider {
  readonly id = 'open-meteo-forecast';
  readonly name = 'Open-Meteo Forecast';
  private readonly fetchFn: FetchFunction;
  private readonly baseUrl: string;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.fetchFn = config.fetch ?? globalFetch;
    this.baseUrl = config.baseUrl ?? settings.open_meteo_base_url;
  }

  async getForecast(options: ProviderOptions = {}): Promise<Forecast> {
    const location = resolveOpenMeteoLocation(options);
    const query = new URLSearchParams([
      ['latitude', coordinateText(location.latitude)],
      ['longitude', coordinateText(location.longitude)],
      ['hourly', HOURLY_VARIABLES],
      ['daily', DAILY_VARIABLES],
      ['forecast_days', '7'],
      ['wind_speed_unit', 'ms'],
      ['timezone', 'auto'],
    ]);
    const answer = await requestOpenMeteo(this.fetchFn, {
      baseUrl: this.baseUrl,
      path: '/v1/forecast',
      query,
      signal: options.signal,
      timeoutMessage: 'Open-Meteo forecast request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Open-Meteo forecast request failed with HTTP ${answer.status}.`);
    const body = Array.isArray(answer.body) ? answer.body[0] : answer.body;
    if (!isRecord(body) || !isRecord(body.hourly) || !isRecord(body.daily)) {
      throw new Error('Open-Meteo forecast response is missing hourly or daily data.');
    }
    const offset = body.utc_offset_seconds;
    const elevation = finiteOrNull(body.elevation);
    return {
      providerId: this.id,
      generatedAt: new Date(),
      location: {
        id: location.id,
        name: location.name,
        latitude: finiteOrNull(body.latitude) ?? location.latitude,
        longitude: finiteOrNull(body.longitude) ?? location.longitude,
        ...(elevation === null ? {} : { elevationMeters: elevation }),
      },
      hourly: readHourly(body.hourly, offset),
      daily: readDaily(body.daily, offset),
    };
  }
}
