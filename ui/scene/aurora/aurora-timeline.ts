// The coming night hour by hour: where it starts, each hour's score, and the
// best three-hour window. Instants are compared in UTC; the night's start is
// read on Iceland's clock, the locations' own.
import { formatIcelandClockTime, HOUR_MS, ICELAND_TIME_ZONE, instantOfWallTime, wallTimeIn } from '../../core/time';
import type { GeoPoint } from '../sun-times';
import { darknessAt } from './aurora-darkness';
import type { AuroraScoreCalculator } from './aurora-score';
import type { AuroraTimelinePoint } from './aurora-types';
import { nearestKp, type KpForecastPoint } from './noaa-kp';

export const TIMELINE_HOURS = 8;
const NIGHT_FROM_HOUR = 21;
const NIGHT_UNTIL_HOUR = 5;

export interface ForecastHour {
  time: Date;
  /** Percent; null when the service sent none. */
  cloudCover: number | null;
}

/** The night's first hour: the current hour once the night has begun, else 21:00 of the day. */
export function timelineStart(current: Date): Date {
  const hour = new Date(Math.floor(current.getTime() / HOUR_MS) * HOUR_MS);
  const wall = wallTimeIn(hour, ICELAND_TIME_ZONE);
  if (wall.hour >= NIGHT_FROM_HOUR || wall.hour < NIGHT_UNTIL_HOUR) return hour;
  return instantOfWallTime({ ...wall, hour: NIGHT_FROM_HOUR, minute: 0, second: 0 }, ICELAND_TIME_ZONE);
}

/** Index of the first hour at or after the start; the last hour when none is. */
export function timelineStartIndex(hours: readonly ForecastHour[], start: Date): number {
  const index = hours.findIndex((hour) => hour.time.getTime() >= start.getTime());
  return index >= 0 ? index : Math.max(0, hours.length - 1);
}

export interface TimelineInput {
  hours: readonly ForecastHour[];
  current: Date;
  currentCloudCover: number;
  forecast: readonly KpForecastPoint[];
  location: GeoPoint;
  calculator: AuroraScoreCalculator;
}

const clampPercent = (value: number): number => Math.min(100, Math.max(0, value));

export function buildTimeline(input: TimelineInput): AuroraTimelinePoint[] {
  const { hours, calculator } = input;
  if (hours.length === 0) return [];
  const first = timelineStartIndex(hours, timelineStart(input.current));
  return hours.slice(first, first + TIMELINE_HOURS).map((hour) => {
    const kpIndex = nearestKp(input.forecast, hour.time).kpIndex;
    const cloudCover = clampPercent(hour.cloudCover ?? input.currentCloudCover);
    const darkness = darknessAt(hour.time, input.location);
    const { score } = calculator.calculate({ kpIndex, cloudCover, darkness });
    return { time: hour.time, kpIndex, cloudCover, darkness, score };
  });
}

/** Three hours around the first best score, as "HH:MM–HH:MM" on Iceland's clock; null without points. */
export function bestWindow(points: readonly AuroraTimelinePoint[]): string | null {
  const n = points.length;
  if (n === 0) return null;
  let best = 0;
  points.forEach((point, index) => {
    if (point.score > points[best]!.score) best = index;
  });
  const first = Math.max(0, Math.min(best - 1, n - 3));
  const last = Math.min(n - 1, first + 3);
  // Always the Icelandic clock form, in either language.
  return `${formatIcelandClockTime(points[first]!.time, 'is')}–${formatIcelandClockTime(points[last]!.time, 'is')}`;
}
