import { HOUR_MS } from '../core/time';
import type { SceneTime } from './scene-state';
import { solarDayAround, type GeoPoint } from './sun-times';

/** The catalogue's default location. */
export const REYKJAVIK: Readonly<GeoPoint> = Object.freeze({ latitude: 64.1466, longitude: -21.9426 });

export interface SceneTimeOptions {
  /** Length of the dawn and sunset phases at most, in milliseconds (shorter on short days). */
  goldenPhaseMilliseconds?: number;
}

/** Maps t in [start, end) linearly onto [from, to). */
function span(t: number, start: number, end: number, from: number, to: number): number {
  if (end <= start) return from;
  return from + ((to - from) * (t - start)) / (end - start);
}

/**
 * The scene time at an instant, from the sun at a location. The day progress
 * is laid out so the sky-phase rule names the phase the sky is really in:
 * dawn for the first hour after sunrise, day, sunset for the last hour before
 * sunset, twilight until the end of civil dusk, night, and twilight again
 * from civil dawn until sunrise. Where civil twilight lasts all night (the
 * Icelandic summer) there is no night phase; under midnight sun it is day.
 */
export function sceneTimeAt(now: Date, location: GeoPoint, options: SceneTimeOptions = {}): SceneTime {
  const day = solarDayAround(now, location);
  const t = now.getTime();
  const noon = day.solarNoon.getTime();
  const dayStart = noon - 12 * HOUR_MS;
  const dayEnd = noon + 12 * HOUR_MS;
  const base = { currentTime: new Date(t), sunrise: day.sunrise, sunset: day.sunset };

  if (day.sunrise === null || day.sunset === null) {
    if (day.polar === 'day') {
      return { ...base, isDay: true, dayProgress: span(t, dayStart, dayEnd, 0.2, 0.72) };
    }
    // Polar night: twilight around noon when the sun comes near enough, else night.
    const twilight = day.civilDawn !== null ? { rise: noon, set: noon } : null;
    return { ...base, isDay: false, dayProgress: nightProgress(t, noon, day, twilight) };
  }

  const rise = day.sunrise.getTime();
  const set = day.sunset.getTime();
  if (t >= rise && t < set) {
    const golden = Math.min(options.goldenPhaseMilliseconds ?? HOUR_MS, (set - rise) / 4);
    let dayProgress: number;
    if (t < rise + golden) dayProgress = span(t, rise, rise + golden, 0.12, 0.2);
    else if (t < set - golden) dayProgress = span(t, rise + golden, set - golden, 0.2, 0.72);
    else dayProgress = span(t, set - golden, set, 0.72, 0.86);
    return { ...base, isDay: true, dayProgress };
  }
  return { ...base, isDay: false, dayProgress: nightProgress(t, noon, day, { rise, set }) };
}

function nightProgress(
  t: number,
  noon: number,
  day: { civilDawn: Date | null; civilDusk: Date | null } | null,
  sun: { rise: number; set: number } | null,
): number {
  const dayStart = noon - 12 * HOUR_MS;
  const dayEnd = noon + 12 * HOUR_MS;
  const dusk = day?.civilDusk?.getTime() ?? null;
  const dawn = day?.civilDawn?.getTime() ?? null;
  if (t >= noon) {
    // Evening: twilight 0.86..0.92, then night 0.92..1.
    if (sun !== null && (dusk === null || t < dusk)) {
      return span(t, sun.set, dusk ?? dayEnd, 0.86, 0.92);
    }
    return span(t, dusk ?? noon, dayEnd, 0.92, 1);
  }
  // Morning: night 0..0.08, then twilight 0.08..0.12 until sunrise.
  if (sun !== null && (dawn === null || t >= dawn)) {
    return span(t, dawn ?? dayStart, sun.rise, 0.08, 0.12);
  }
  return span(t, dayStart, dawn ?? noon, 0, 0.08);
}
