// Small text helpers shared by the forecast cards and the panel header.
import { formatFixed, separatorFor } from '../../core/units/format-number';
import type { Language } from '../../core/i18n/types';
import { ICELAND_TIME_ZONE } from '../../core/time';

export const WEEKDAY_KEYS = ['sun', 'mon', 'tue', 'wed', 'thu', 'fri', 'sat'] as const;

const weekdayFormatter = new Intl.DateTimeFormat('en-US', { weekday: 'short', timeZone: ICELAND_TIME_ZONE });
const WEEKDAY_BY_SHORT_NAME: Readonly<Record<string, (typeof WEEKDAY_KEYS)[number]>> = {
  Sun: 'sun', Mon: 'mon', Tue: 'tue', Wed: 'wed', Thu: 'thu', Fri: 'fri', Sat: 'sat',
};

/**
 * The weekday key of a forecast day. Days are Icelandic calendar days, so the
 * weekday is read on the Icelandic clock: a machine far east of Iceland would
 * otherwise label a day by the next day's name.
 */
export function weekdayKeyOf(date: Date): (typeof WEEKDAY_KEYS)[number] {
  return WEEKDAY_BY_SHORT_NAME[weekdayFormatter.format(date)] ?? 'sun';
}

/** One decimal with the language's separator: "4,2" / "4.2". */
export function oneDecimal(value: number | null, language: Language): string {
  return formatFixed(value, 1, separatorFor(language));
}

/** A whole number without a negative zero. */
export function wholeNumber(value: number): string {
  return formatFixed(Math.round(value), 0);
}

/** " · 30%" for a known probability, "" otherwise. */
export function probabilitySuffix(probability: number | null | undefined): string {
  return typeof probability === 'number' && Number.isFinite(probability) ? ` · ${Math.round(probability * 100)}%` : '';
}
