// The Open-Meteo part of the outlook: current and hourly cloud cover. Times
// are read with the answer's own UTC offset, never the machine's zone.
import { isRecord } from '../../core/helpers';
import { parseTimeAtOffset } from '../../core/time';
import type { ForecastHour } from './aurora-timeline';

export interface AuroraWeather {
  /** The service's current time; null when it sent none. */
  currentTime: Date | null;
  /** Percent 0..100; 100 when the service sent none, so a missing value never brightens the outlook. */
  currentCloudCover: number;
  hours: ForecastHour[];
}

const timeAt = (text: unknown, offsetSeconds: number): Date | null =>
  typeof text === 'string' ? parseTimeAtOffset(text, offsetSeconds) : null;

const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

/** The query of the "weather" resource: times in UTC, two days of hours. */
export function auroraWeatherQuery(latitude: number, longitude: number): URLSearchParams {
  return new URLSearchParams({
    latitude: String(latitude),
    longitude: String(longitude),
    current: 'cloud_cover',
    hourly: 'cloud_cover',
    timezone: 'GMT',
    forecast_days: '2',
  });
}

export function readAuroraWeather(data: unknown): AuroraWeather {
  if (!isRecord(data)) throw new Error('Open-Meteo aurora response is invalid.');
  const offset = finite(data.utc_offset_seconds) ?? 0;
  const current = isRecord(data.current) ? data.current : {};
  const hourly = isRecord(data.hourly) ? data.hourly : {};
  const times: unknown[] = Array.isArray(hourly.time) ? hourly.time : [];
  const covers: unknown[] = Array.isArray(hourly.cloud_cover) ? hourly.cloud_cover : [];
  const hours: ForecastHour[] = [];
  times.forEach((text, index) => {
    const time = timeAt(text, offset);
    if (time) hours.push({ time, cloudCover: finite(covers[index]) });
  });
  const cloud = finite(current.cloud_cover);
  return {
    currentTime: timeAt(current.time, offset),
    currentCloudCover: cloud === null ? 100 : Math.min(100, Math.max(0, cloud)),
    hours,
  };
}
