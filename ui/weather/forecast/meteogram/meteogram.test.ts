import { beforeEach, describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../../core/i18n/localization-store';
import { UnitPreferences } from '../../../core/units/unit-preferences';
import { HOUR_MS } from '../../../core/time';
import type { HourlyForecastPoint } from '../../model';
import { hourlyPoints } from '../forecast-test-data';
import { Meteogram } from './meteogram';
import { meteogramSeries } from './meteogram-series';

const START = new Date('2026-02-15T12:00:00Z');
let units: UnitPreferences;

beforeEach(() => {
  localStorage.clear();
  units = new UnitPreferences();
  units.start();
});

function at(hours: readonly number[]): HourlyForecastPoint[] {
  const [template] = hourlyPoints(START, 1);
  return hours.map((h) => ({ ...template!, time: new Date(START.getTime() + h * HOUR_MS) }));
}

describe('meteogram series', () => {
  it.each([
    ['an hourly run is one line', [0, 1, 2, 3, 4], []],
    ['an hour left out of an hourly run breaks it', [0, 1, 2, 4, 5, 6], [3]],
    ['three-hourly points stay joined', [0, 1, 2, 5, 8, 11], []],
    ['more than three hours missing breaks even a three-hourly run', [0, 3, 6, 13, 16], [3]],
  ])('%s', (_name, hours, breaks) => {
    const series = meteogramSeries(at(hours), units)!;
    expect(series.hours.flatMap((hour, i) => (hour.breakBefore ? [i] : []))).toEqual(breaks);
  });

  it('keeps 48 hours from the first and nothing after', () => {
    const series = meteogramSeries(hourlyPoints(START, 60), units)!;
    expect(series.hours).toHaveLength(48);
    expect(meteogramSeries([], units)).toBeNull();
  });
});

describe('Meteogram', () => {
  it('draws missing values as nothing and reads them as "—", never as zero', () => {
    const localization = new LocalizationStore();
    localization.start();
    const meteogram = new Meteogram(document, localization, units);
    const points = hourlyPoints(START, 6, { precipitationMillimeters: 1.2 });
    points[2] = { ...points[2]!, precipitationMillimeters: null, windSpeedMetersPerSecond: null };
    points.splice(4, 1);
    meteogram.render(points);
    const element = meteogram.element;
    expect(element.querySelectorAll('.meteogram-bar')).toHaveLength(4);
    expect(element.querySelector('.meteogram-temperature')?.getAttribute('d')?.match(/M/g)).toHaveLength(2);
    const rows = [...element.querySelectorAll('tbody tr')].map((row) => [...row.children].map((cell) => cell.textContent));
    expect(rows).toHaveLength(5);
    expect(rows[2]!.slice(1)).toEqual(['5°C', '—', '—', '—']);
    expect(rows[0]!.slice(1)).toEqual(['5°C', '1,2 mm', '4,2 m/s', 'ASA']);
    meteogram.clear();
    expect(element.hidden).toBe(true);
  });
});
