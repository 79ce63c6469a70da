import { clamp01 } from '../../core/helpers';
import { ICELAND_TIME_ZONE, instantOfWallTime, parseWallTime } from '../../core/time';
import { finiteOrNull, nonNegativeOrNull } from '../model';
import { arrayAt } from './open-meteo-request';
import { readOpenMeteoTime } from './open-meteo-time';
import { unitConverters } from './open-meteo-units';
import type { DailyForecastPoint, HourlyForecastPoint } from '../model';
import { conditionFromWeatherCode } from './wmo-weather-codes';

// The hourly and daily blocks of an Open-Meteo forecast answer.

function probability(value: unknown): number | null {
  const percent = finiteOrNull(value);
  return percent === null ? null : clamp01(percent / 100);
}

const HOURLY_CONVERTED = ['temperature_2m', 'precipitation', 'wind_speed_10m', 'wind_gusts_10m'] as const;
const DAILY_CONVERTED = ['temperature_2m_min', 'temperature_2m_max', 'precipitation_sum', 'wind_speed_10m_max'] as const;

/** Values the answer did not send stay null: no dry hours, calm or clear sky from a null. */
export function readHourly(hourly: Record<string, unknown>, utcOffsetSeconds: unknown, units?: unknown): HourlyForecastPoint[] {
  const convert = unitConverters(units, HOURLY_CONVERTED);
  const times = Array.isArray(hourly.time) ? hourly.time : [];
  const points: HourlyForecastPoint[] = [];
  times.forEach((text, i) => {
    const time = readOpenMeteoTime(text, utcOffsetSeconds);
    // An hour without a temperature is left out rather than shown as 0 °C.
    const temperature = convert.temperature_2m!(finiteOrNull(arrayAt(hourly, 'temperature_2m', i)));
    if (!time || temperature === null) return;
    const cloud = finiteOrNull(arrayAt(hourly, 'cloud_cover', i));
    points.push({
      time,
      condition: conditionFromWeatherCode(arrayAt(hourly, 'weather_code', i)),
      temperatureCelsius: temperature,
      precipitationMillimeters: convert.precipitation!(nonNegativeOrNull(arrayAt(hourly, 'precipitation', i))),
      precipitationProbability: probability(arrayAt(hourly, 'precipitation_probability', i)),
      cloudCover: cloud === null ? null : clamp01(cloud / 100),
      windSpeedMetersPerSecond: convert.wind_speed_10m!(nonNegativeOrNull(arrayAt(hourly, 'wind_speed_10m', i))),
      windDirectionDegrees: finiteOrNull(arrayAt(hourly, 'wind_direction_10m', i)),
      windGustMetersPerSecond: convert.wind_gusts_10m!(nonNegativeOrNull(arrayAt(hourly, 'wind_gusts_10m', i))),
    });
  });
  return points;
}

/** Noon of a calendar date of the answer's zone (Icelandic time without an offset). */
function noonOf(dateText: unknown, utcOffsetSeconds: unknown): Date | null {
  if (typeof dateText !== 'string') return null;
  const wall = parseWallTime(dateText);
  if (!wall || /[T ]/.test(dateText.trim())) return null;
  const noon = { ...wall, hour: 12, minute: 0, second: 0 };
  const offset = finiteOrNull(utcOffsetSeconds);
  if (offset === null) return instantOfWallTime(noon, ICELAND_TIME_ZONE);
  return new Date(Date.UTC(noon.year, noon.month - 1, noon.day, 12) - offset * 1000);
}

export function readDaily(daily: Record<string, unknown>, utcOffsetSeconds: unknown, units?: unknown): DailyForecastPoint[] {
  const convert = unitConverters(units, DAILY_CONVERTED);
  const dates = Array.isArray(daily.time) ? daily.time : [];
  const days: DailyForecastPoint[] = [];
  dates.forEach((text, i) => {
    const date = noonOf(text, utcOffsetSeconds);
    const minimum = convert.temperature_2m_min!(finiteOrNull(arrayAt(daily, 'temperature_2m_min', i)));
    const maximum = convert.temperature_2m_max!(finiteOrNull(arrayAt(daily, 'temperature_2m_max', i)));
    if (!date || minimum === null || maximum === null) return;
    days.push({
      date,
      condition: conditionFromWeatherCode(arrayAt(daily, 'weather_code', i)),
      minimumTemperatureCelsius: minimum,
      maximumTemperatureCelsius: maximum,
      precipitationMillimeters: convert.precipitation_sum!(nonNegativeOrNull(arrayAt(daily, 'precipitation_sum', i))),
      precipitationProbability: probability(arrayAt(daily, 'precipitation_probability_max', i)),
      maximumWindSpeedMetersPerSecond: convert.wind_speed_10m_max!(nonNegativeOrNull(arrayAt(daily, 'wind_speed_10m_max', i))),
      sunrise: readOpenMeteoTime(arrayAt(daily, 'sunrise', i), utcOffsetSeconds),
      sunset: readOpenMeteoTime(arrayAt(daily, 'sunset', i), utcOffsetSeconds),
    });
  });
  return days;
}
