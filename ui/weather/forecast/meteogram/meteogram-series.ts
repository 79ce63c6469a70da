// The meteogram's values: the next 48 hours in the user's units, with the
// places the temperature line must break. A value the source did not send
// stays null (drawn as nothing, read as "—"), never 0.
import { HOUR_MS } from '../../../core/time';
import type { UnitPreferences } from '../../../core/units/unit-preferences';
import type { HourlyForecastPoint } from '../../model';

export const METEOGRAM_HOURS = 48;

export interface MeteogramHour {
  time: Date;
  /** In the display unit. */
  temperature: number | null;
  /** Millimetres, as sent; the bars and the table convert. */
  precipitationMillimeters: number | null;
  /** In the display unit. */
  wind: number | null;
  windMetersPerSecond: number | null;
  /** Where the wind comes from. */
  direction: number | null;
  /** The temperature line starts afresh here: hours are missing before it. */
  breakBefore: boolean;
}

export interface MeteogramSeries {
  /** The first hour's start; the chart spans `METEOGRAM_HOURS` from it. */
  start: number;
  hours: MeteogramHour[];
}

const finite = (value: number | null | undefined): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;

/**
 * A line joins neighbouring points unless hours are missing between them: a
 * step longer than three hours, or a longer step inside an hourly run (an hour
 * left out for want of a temperature). Three-hourly forecasts stay joined.
 */
function breaks(times: readonly number[]): boolean[] {
  return times.map((time, i) => {
    if (i === 0) return false;
    const gap = time - times[i - 1]!;
    if (gap > 3 * HOUR_MS) return true;
    if (gap <= HOUR_MS) return false;
    const before = i >= 2 ? times[i - 1]! - times[i - 2]! : HOUR_MS;
    const after = i + 1 < times.length ? times[i + 1]! - time : HOUR_MS;
    return before <= HOUR_MS && after <= HOUR_MS;
  });
}

export function meteogramSeries(points: readonly HourlyForecastPoint[], units: UnitPreferences): MeteogramSeries | null {
  const valid = points.filter((point) => Number.isFinite(point.time.getTime()));
  if (valid.length === 0) return null;
  const start = valid[0]!.time.getTime();
  const within = valid.filter((point) => point.time.getTime() < start + METEOGRAM_HOURS * HOUR_MS);
  const broken = breaks(within.map((point) => point.time.getTime()));
  return {
    start,
    hours: within.map((point, i) => {
      const celsius = finite(point.temperatureCelsius);
      const wind = finite(point.windSpeedMetersPerSecond);
      return {
        time: point.time,
        temperature: celsius === null ? null : units.convertTemperatureFromCelsius(celsius),
        precipitationMillimeters: finite(point.precipitationMillimeters),
        wind: wind === null ? null : units.convertWindSpeedFromMetersPerSecond(wind),
        windMetersPerSecond: wind,
        direction: wind !== null && wind > 0 ? finite(point.windDirectionDegrees) : null,
        breakBefore: broken[i]!,
      };
    }),
  };
}

/** Tick values for a range: a round step giving at most five lines. */
export function niceTicks(minimum: number, maximum: number): number[] {
  const span = Math.max(maximum - minimum, 1);
  const step = [1, 2, 5, 10, 20, 50].find((candidate) => span / candidate <= 5) ?? 100;
  const ticks: number[] = [];
  for (let value = Math.ceil(minimum / step) * step; value <= maximum + 1e-9; value += step) ticks.push(value);
  return ticks;
}
