import { icelandicDateKey, icelandicHourOfDay, icelandicMidnight } from '../../core/time';
import type { DailyForecastPoint, HourlyForecastPoint } from './types';

const MAX_DAYS = 7;

/**
 * Coarse days from hourly points, grouped by the Icelandic calendar day. Each
 * day takes its condition from the point closest to local noon (the earlier of
 * two equally close).
 */
export function aggregateDaily(points: readonly HourlyForecastPoint[]): DailyForecastPoint[] {
  const groups = new Map<string, HourlyForecastPoint[]>();
  for (const point of points) {
    const key = icelandicDateKey(point.time);
    const group = groups.get(key);
    if (group) group.push(point);
    else groups.set(key, [point]);
  }
  return [...groups.values()]
    .sort((a, b) => a[0].time.getTime() - b[0].time.getTime())
    .slice(0, MAX_DAYS)
    .map(summariseDay);
}

function summariseDay(group: HourlyForecastPoint[]): DailyForecastPoint {
  let representative = group[0];
  let representativeGap = Math.abs(icelandicHourOfDay(representative.time) - 12);
  for (const point of group) {
    const gap = Math.abs(icelandicHourOfDay(point.time) - 12);
    if (gap < representativeGap) {
      representative = point;
      representativeGap = gap;
    }
  }
  const temperatures = group.map((point) => point.temperatureCelsius);
  return {
    date: icelandicMidnight(representative.time),
    condition: representative.condition,
    minimumTemperatureCelsius: Math.min(...temperatures),
    maximumTemperatureCelsius: Math.max(...temperatures),
    precipitationMillimeters: sumOrNull(group.map((point) => point.precipitationMillimeters)),
    precipitationProbability: null,
    maximumWindSpeedMetersPerSecond: maximumOrNull(group.map((point) => point.windSpeedMetersPerSecond)),
    sunrise: null,
    sunset: null,
  };
}

/** The day's amount from the hours that sent one; no amount at all is missing, not dry. */
function sumOrNull(values: ReadonlyArray<number | null>): number | null {
  const sent = values.filter((value): value is number => value !== null);
  return sent.length === 0 ? null : sent.reduce((sum, value) => sum + Math.max(0, value), 0);
}

function maximumOrNull(values: ReadonlyArray<number | null>): number | null {
  const sent = values.filter((value): value is number => value !== null);
  return sent.length === 0 ? null : Math.max(...sent);
}
