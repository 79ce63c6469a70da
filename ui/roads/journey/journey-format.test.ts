import { afterEach, describe, expect, it } from 'vitest';
import { units } from '../../core/units';
import { formatJourneyDistance, formatJourneyDuration } from './journey-format';

afterEach(() => units.setDistanceUnit('kilometers'));

describe('journey distance and duration texts', () => {
  it.each([
    ['kilometers', 850.4, ',', '850 m'],
    ['kilometers', 1_234, ',', '1,2 km'],
    ['kilometers', 99_940, '.', '99.9 km'],
    ['kilometers', 386_000, ',', '386 km'],
    ['miles', 850, '.', '0.53 mi'],
    ['miles', 20_000, ',', '12,4 mi'],
    ['kilometers', -1, ',', '—'],
    ['miles', Number.NaN, ',', '—'],
  ] as const)('%s: %s m with "%s" reads %s', (unit, meters, separator, expected) => {
    units.setDistanceUnit(unit);
    expect(formatJourneyDistance(meters, units, separator)).toBe(expected);
  });

  it.each([
    [19_800, '5 klst. 30 mín.'],
    [7_200, '2 klst.'],
    [2_700, '45 mín.'],
    [29, '0 mín.'],
    [3_570, '1 klst.'],
    [-5, '—'],
    [Number.POSITIVE_INFINITY, '—'],
  ])('%s s reads %s', (seconds, expected) => {
    expect(formatJourneyDuration(seconds, 'klst.', 'mín.')).toBe(expected);
  });
});
