import { describe, expect, it } from 'vitest';
import {
  icelandicDateKey,
  icelandicMidnight,
  instantOfWallTime,
  parseIcelandicTime,
  parseTimeAtOffset,
  parseWallTime,
  wallTimeIn,
} from './iceland-time';

describe('zone-explicit time reading', () => {
  it.each([
    ['2026-10-11 23:30:00', '2026-10-11T23:30:00.000Z'],
    ['2026-10-11T07:05', '2026-10-11T07:05:00.000Z'],
    ['2026-03-29 01:30:00', '2026-03-29T01:30:00.000Z'],
  ])('reads %s as Icelandic time', (text, iso) => {
    expect(parseIcelandicTime(text)?.toISOString()).toBe(iso);
  });

  it.each(['', '2026-13-01 00:00:00', '2026-02-29 00:00:00', '11.10.2026 12:00', '2026-10-11 24:00:00'])(
    'rejects %j',
    (text) => {
      expect(parseWallTime(text)).toBeNull();
    },
  );

  it('reads a fixed offset without the machine zone', () => {
    expect(parseTimeAtOffset('2026-10-11T00:00', -3600)?.toISOString()).toBe('2026-10-11T01:00:00.000Z');
    expect(parseTimeAtOffset('2026-10-11T00:00', 19800)?.toISOString()).toBe('2026-10-10T18:30:00.000Z');
  });

  it('converts through the zone database on both sides of a daylight-saving change', () => {
    const noon = (month: number, day: number) => ({ year: 2026, month, day, hour: 12, minute: 0, second: 0 });
    expect(instantOfWallTime(noon(1, 15), 'America/New_York').toISOString()).toBe('2026-01-15T17:00:00.000Z');
    expect(instantOfWallTime(noon(7, 15), 'America/New_York').toISOString()).toBe('2026-07-15T16:00:00.000Z');
    // 2026-03-08 07:00Z is the New York change; the quarter hours either side differ.
    expect(wallTimeIn(new Date('2026-03-08T06:59:00Z'), 'America/New_York').hour).toBe(1);
    expect(wallTimeIn(new Date('2026-03-08T07:00:00Z'), 'America/New_York').hour).toBe(3);
  });

  it('builds Icelandic days whatever the machine zone is', () => {
    const late = new Date('2026-10-11T23:59:00Z');
    expect(icelandicDateKey(late)).toBe('2026-10-11');
    expect(icelandicMidnight(late).toISOString()).toBe('2026-10-11T00:00:00.000Z');
    expect(icelandicDateKey(new Date('2026-10-12T00:00:00Z'))).toBe('2026-10-12');
  });
});
