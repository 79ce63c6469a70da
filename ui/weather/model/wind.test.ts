import { describe, expect, it } from 'vitest';
import { compassLetters, feelsLikeCelsius, windChillCelsius } from './wind';

describe('wind', () => {
  it.each([
    [225, 'is', 'SV'], [225, 'en', 'SW'], [0, 'is', 'N'], [359, 'is', 'N'], [90, 'is', 'A'], [90, 'en', 'E'],
    [202.5, 'is', 'SSV'], [-45, 'en', 'NW'], [null, 'is', ''],
  ] as const)('%s° reads %s as %j', (degrees, language, letters) => {
    expect(compassLetters(degrees, language)).toBe(letters);
  });

  it('computes wind chill only where it is defined', () => {
    expect(windChillCelsius(0, 10)).toBeCloseTo(-7.05, 2);
    expect(windChillCelsius(12, 10)).toBeNull();
    expect(windChillCelsius(0, 1)).toBeNull();
    expect(windChillCelsius(0, null)).toBeNull();
  });

  it('shows feels-like only a degree or more below the temperature', () => {
    expect(feelsLikeCelsius(0, 10)).toBeCloseTo(-7.05, 2);
    // 10 °C at 1.5 m/s (5.4 km/h) chills by less than a degree; 5 °C at the same wind by more.
    expect(windChillCelsius(10, 1.5)! > 9).toBe(true);
    expect(feelsLikeCelsius(10, 1.5)).toBeNull();
    expect(feelsLikeCelsius(5, 1.5)).toBeCloseTo(3.93, 2);
  });
});
