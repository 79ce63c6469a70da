import { describe, expect, it } from 'vitest';
import { formatIcelandDateUtc, formatIcelandDayTime, formatWeekdayTime } from './iceland-dates';

describe('hazard dates', () => {
  const time = Date.parse('2026-12-20T07:05:00Z');

  it('names months in the language on the Icelandic clock, whatever the machine zone', () => {
    expect(formatIcelandDateUtc(time, 'is')).toBe('20. des. 2026, 07:05 UTC');
    expect(formatIcelandDateUtc(time, 'en')).toBe('20 Dec 2026, 07:05 UTC');
    expect(formatIcelandDayTime(new Date(time), 'is')).toBe('20. des., 07:05');
    expect(formatIcelandDayTime(Date.parse('2026-05-01T23:59:00Z'), 'en')).toBe('1 May, 23:59');
  });

  it('shows a missing or invalid date as a dash', () => {
    expect(formatIcelandDateUtc(null, 'is')).toBe('—');
    expect(formatIcelandDayTime(Number.NaN, 'en')).toBe('—');
    expect(formatWeekdayTime(new Date(Number.NaN), 'is')).toBe('—');
  });

  it('gives the weekday and clock of the machine zone', () => {
    expect(formatWeekdayTime(new Date(2026, 11, 20, 7, 5), 'is')).toBe('sun. 07:05');
    expect(formatWeekdayTime(new Date(2026, 11, 21, 0, 0), 'en')).toBe('Mon 00:00');
  });
});
