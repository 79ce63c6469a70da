import { describe, expect, it } from 'vitest';
import { parseServiceTime } from './service-time';

describe('service date-times', () => {
  it.each([
    ['2026-10-14T10:00:00-00:00', '2026-10-14T10:00:00.000Z'],
    ['2026-10-14T10:00:00Z', '2026-10-14T10:00:00.000Z'],
    ['2026-10-14T10:00:00+01:30', '2026-10-14T08:30:00.000Z'],
    ['2026-10-23T12:35:22.946867', '2026-10-23T12:35:22.946Z'],
    ['2026-10-24T00:00:00', '2026-10-24T00:00:00.000Z'],
  ])('%s is %s', (text, iso) => {
    expect(new Date(parseServiceTime(text)!).toISOString()).toBe(iso);
  });

  it.each(['', '2026-10-14', '2026-10-14 10:00:00', '2026-02-30T10:00:00Z', '2026-10-14T10:00Z', '2026-10-14T10:00:00+0100', 'now', null, 5])(
    '%j is refused',
    (text) => {
      expect(parseServiceTime(text)).toBeNull();
    },
  );
});
