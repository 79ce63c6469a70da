import { settings } from '../../core/config/settings';
import { HOUR_MS } from '../../core/time';
import { resolveOpenMeteoLocation, finiteOrNull, nonNegativeOrNull } from '../model';
import { readOpenMeteoTime } from './open-meteo-time';
import { clamp01, isRecord } from '../../core/helpers';
import {
  answeredLocation,
  firstLocationAnswer,
  OpenMeteoEndpoint,
  type OpenMeteoProviderConfig,
} from './open-meteo-request';
import type { CurrentWeatherProvider, ProviderOptions, WeatherSnapshot } from '../model';
import { unitConverters } from './open-meteo-units';
import { conditionFromWeatherCode } from './wmo-weather-codes';

const CURRENT_VARIABLES =
  'temperature_2m,relative_humidity_2m,dew_point_2m,precipitation,weather_code,cloud_cover,wind_speed_10m,wind_gusts_10m,wind_direction_10m,visibility';

const STALE_CURRENT_MS = 3 * HOUR_MS;

const CONVERTED = ['temperature_2m', 'dew_point_2m', 'precipitation', 'wind_speed_10m', 'wind_gusts_10m', 'visibility'] as const;

/** Current conditions plus the raw values other providers borrow (null when not sent). */
export interface OpenMeteoCurrentReading {
  snapshot: WeatherSnapshot;
  precipitationIntensity: number | null;
  windGustMetersPerSecond: number | null;
  humidity: number | null;
}

export class OpenMeteoCurrentProvider implements CurrentWeatherProvider {
  readonly id = 'open-meteo';
  readonly name = 'Open-Meteo';
  private readonly endpoint: OpenMeteoEndpoint;

  constructor(config: OpenMeteoProviderConfig = {}) {
    this.endpoint = new OpenMeteoEndpoint(config, settings.open_meteo_base_url);
  }

  async getCurrentWeather(options: ProviderOptions = {}): Promise<WeatherSnapshot> {
    return (await this.readCurrent(options)).snapshot;
  }

  async readCurrent(options: ProviderOptions = {}): Promise<OpenMeteoCurrentReading> {
    const location = resolveOpenMeteoLocation(options);
    const answer = await this.endpoint.get({
      path: '/v1/forecast',
      latitude: location.latitude,
      longitude: location.longitude,
      parameters: [
        ['current', CURRENT_VARIABLES],
        ['wind_speed_unit', 'ms'],
        ['timezone', 'auto'],
      ],
      signal: options.signal,
      timeoutMessage: 'Open-Meteo request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Open-Meteo request failed with HTTP ${answer.status}.`);
    const body = firstLocationAnswer(answer.body);
    if (!isRecord(body) || !isRecord(body.current)) {
      throw new Error('Open-Meteo response did not include current weather.');
    }
    const current = body.current;
    const convert = unitConverters(body.current_units, CONVERTED);
    // Any value may be null; only a missing temperature makes the reading unusable.
    const temperature = convert.temperature_2m!(finiteOrNull(current.temperature_2m));
    if (temperature === null) throw new Error('Open-Meteo returned invalid temperature.');
    const humidity = finiteOrNull(current.relative_humidity_2m);
    const cloudCover = finiteOrNull(current.cloud_cover);
    const precipitation = convert.precipitation!(nonNegativeOrNull(current.precipitation));
    const gust = convert.wind_gusts_10m!(nonNegativeOrNull(current.wind_gusts_10m));
    const visibility = convert.visibility!(nonNegativeOrNull(current.visibility));

    const observedAt = readOpenMeteoTime(current.time, body.utc_offset_seconds) ?? new Date();
    // An hours-old "current" block is not the weather now.
    if (Date.now() - observedAt.getTime() > STALE_CURRENT_MS) {
      throw new Error('Open-Meteo current weather is more than 3 hours old.');
    }
    const snapshot: WeatherSnapshot = {
      providerId: this.id,
      observedAt,
      location: answeredLocation(body, location),
      condition: conditionFromWeatherCode(current.weather_code),
      temperatureCelsius: temperature,
      dewPointCelsius: convert.dew_point_2m!(finiteOrNull(current.dew_point_2m)),
      humidity: humidity === null ? null : clamp01(humidity / 100),
      cloudCover: cloudCover === null ? null : clamp01(cloudCover / 100),
      precipitationIntensity: precipitation,
      windSpeedMetersPerSecond: convert.wind_speed_10m!(nonNegativeOrNull(current.wind_speed_10m)),
      windDirectionDegrees: finiteOrNull(current.wind_direction_10m),
      visibilityMeters: visibility,
      ...(gust === null ? {} : { windGustMetersPerSecond: gust }),
    };
    return { snapshot, precipitationIntensity: precipitation, windGustMetersPerSecond: gust, humidity: snapshot.humidity };
  }
}

