import { clamp01 } from '../core/helpers';
import { ICELAND_TIME_ZONE, instantOfWallTime, parseWallTime } from '../core/time';
import { finiteOrNull, nonNegativeOrNull } from './numbers';
import { arrayAt } from './open-meteo-request';
import { readOpenMeteoTime } from './open-meteo-time';
import type { DailyForecastPoint, HourlyForecastPoint } from './types';
import { conditionFromWeatherCode } from './wmo-weather-codes';

// The hourly and daily blocks of an Open-Meteo forecast answer.

function probability(value: unknown): number | null {
  const percent = finiteOrNull(value);
  return percent === null ? null : clamp01(percent / 100);
}

export function readHourly(hourly: Record<string, unknown>, utcOffsetSeconds: unknown): HourlyForecastPoint[] {
  const times = Array.isArray(hourly.time) ? hourly.time : [];
  const points: HourlyForecastPoint[] = [];
  times.forEach((text, i) => {
    const time = readOpenMeteoTime(text, utcOffsetSeconds);
    // An hour without a temperature is left out rather than shown as 0 °C.
    const temperature = finiteOrNull(arrayAt(hourly, 'temperature_2m', i));
    if (!time || temperature === null) return;
    const cloud = finiteOrNull(arrayAt(hourly, 'cloud_cover', i));
    points.push({
      time,
      condition: conditionFromWeatherCode(arrayAt(hourly, 'weather_code', i)),
      temperatureCelsius: temperature,
      precipitationMillimeters: nonNegativeOrNull(arrayAt(hourly, 'precipitation', i)) ?? 0,
      precipitationProbability: probability(arrayAt(hourly, 'precipitation_probability', i)),
      cloudCover: cloud === null ? 0 : clamp01(cloud / 100),
      windSpeedMetersPerSecond: nonNegativeOrNull(arrayAt(hourly, 'wind_speed_10m', i)) ?? 0,
      windDirectionDegrees: finiteOrNull(arrayAt(hourly, 'wind_direction_10m', i)) ?? 0,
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

export function readDaily(daily: Record<string, unknown>, utcOffsetSeconds: unknown): DailyForecastPoint[] {
  const dates = Array.isArray(daily.time) ? daily.time : [];
  const days: DailyForecastPoint[] = [];
  dates.forEach((text, i) => {
    const date = noonOf(text, utcOffsetSeconds);
    const minimum = finiteOrNull(arrayAt(daily, 'temperature_2m_min', i));
    const maximum = finiteOrNull(arrayAt(daily, 'temperature_2m_max', i));
    if (!date || minimum === null || maximum === null) return;
    days.push({
      date,
      condition: conditionFromWeatherCode(arrayAt(daily, 'weather_code', i)),
      minimumTemperatureCelsius: minimum,
      maximumTemperatureCelsius: maximum,
      precipitationMillimeters: nonNegativeOrNull(arrayAt(daily, 'precipitation_sum', i)) ?? 0,
      precipitationProbability: probability(arrayAt(daily, 'precipitation_probability_max', i)),
      maximumWindSpeedMetersPerSecond: nonNegativeOrNull(arrayAt(daily, 'wind_speed_10m_max', i)) ?? 0,
      sunrise: readOpenMeteoTime(arrayAt(daily, 'sunrise', i), utcOffsetSeconds),
      sunset: readOpenMeteoTime(arrayAt(daily, 'sunset', i), utcOffsetSeconds),
    });
  });
  return days;
}
