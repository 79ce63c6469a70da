import { localeFor, type Language } from '../i18n/types';
import { ICELAND_TIME_ZONE } from './iceland-time';

const clockFormatters = new Map<string, Intl.DateTimeFormat>();

/** "14:00": two-digit 24-hour clock time in the machine's zone, or in the given one. */
export function formatClockTime(instant: Date, language: Language, timeZone?: string): string {
  if (!Number.isFinite(instant.getTime())) return '—';
  const key = `${language}|${timeZone ?? ''}`;
  let formatter = clockFormatters.get(key);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat(localeFor(language), {
      hour: '2-digit',
      minute: '2-digit',
      hourCycle: 'h23',
      ...(timeZone ? { timeZone } : {}),
    });
    clockFormatters.set(key, formatter);
  }
  return formatter.format(instant);
}

/** The clock time on the Icelandic clock wherever the machine is; "—" without a time. */
export function formatIcelandClockTime(instant: Date | null, language: Language): string {
  return instant ? formatClockTime(instant, language, ICELAND_TIME_ZONE) : '—';
}

/** True when the machine's clock reads another time than Iceland's at that instant (Iceland is UTC all year). */
export function machineDiffersFromIceland(instant: Date): boolean {
  return Number.isFinite(instant.getTime()) && instant.getTimezoneOffset() !== 0;
}
