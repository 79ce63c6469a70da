// Dates of the hazard cards and maps, always in Iceland's own zone so every
// machine shows the official times.
import { localeFor, type Language } from '../../core/i18n/types';

const ZONE = 'Atlantic/Reykjavik';
const formatters = new Map<string, Intl.DateTimeFormat>();

function formatter(language: Language, withYear: boolean): Intl.DateTimeFormat {
  const key = `${language}:${withYear}`;
  let found = formatters.get(key);
  if (!found) {
    found = new Intl.DateTimeFormat(localeFor(language), {
      timeZone: ZONE,
      ...(withYear ? { year: 'numeric' } : {}),
      month: 'short',
      day: 'numeric',
      hour: '2-digit',
      minute: '2-digit',
      hourCycle: 'h23',
    });
    formatters.set(key, found);
  }
  return found;
}

function valid(time: number | Date | null | undefined): number | null {
  if (time === null || time === undefined) return null;
  const value = time instanceof Date ? time.getTime() : time;
  return Number.isFinite(value) ? value : null;
}

/** Day, short month, hours and minutes; "—" when missing. */
export function formatIcelandDayTime(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  return value === null ? '—' : formatter(language, false).format(value);
}

/** Year, short month, day, hours and minutes, then " UTC"; "—" when missing. */
export function formatIcelandDateUtc(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  return value === null ? '—' : `${formatter(language, true).format(value)} UTC`;
}
