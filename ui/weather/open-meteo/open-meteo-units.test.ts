import { describe, expect, it } from 'vitest';
import { unitConverter } from './open-meteo-units';

describe('unitConverter', () => {
  it.each([
    ['wind_speed_10m', 'km/h', 36, 10],
    ['wind_speed_10m', 'm/s', 10, 10],
    ['wind_gusts_10m', 'kn', 10, 5.14444],
    ['temperature_2m', '°F', 50, 10],
    ['precipitation', 'inch', 1, 25.4],
    ['visibility', 'ft', 1000, 304.8],
  ])('%s in %s: %d becomes %d', (variable, unit, value, expected) => {
    expect(unitConverter({ [variable]: unit }, variable)(value)).toBeCloseTo(expected, 4);
  });

  it('takes the asked unit when the answer names none, and keeps a null missing', () => {
    expect(unitConverter(undefined, 'wind_speed_10m')(7)).toBe(7);
    expect(unitConverter({}, 'wind_speed_10m')(7)).toBe(7);
    expect(unitConverter({ wind_speed_10m: 'km/h' }, 'wind_speed_10m')(null)).toBeNull();
  });

  it('refuses a unit it cannot convert rather than show the number as m/s', () => {
    expect(() => unitConverter({ wind_speed_10m: 'bft' }, 'wind_speed_10m')).toThrow('Open-Meteo sent wind_speed_10m in an unexpected unit.');
  });
});
