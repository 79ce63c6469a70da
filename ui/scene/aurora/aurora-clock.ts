// Clock texts of the aurora card, always on Iceland's clock whatever the
// machine's zone.
import { ICELAND_TIME_ZONE } from '../../weather/iceland-time';

const formatters = new Map<string, Intl.DateTimeFormat>();

/** "HH:MM", 24-hour, in Iceland's time. */
export function icelandClock(time: Date, locale: 'is-IS' | 'en-GB' = 'is-IS'): string {
  let formatter = formatters.get(locale);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat(locale, { timeZone: ICELAND_TIME_ZONE, hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
    formatters.set(locale, formatter);
  }
  return formatter.format(time);
}
