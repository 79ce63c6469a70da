// Dates of the hazard cards and maps. Month and weekday names come from our
// own tables: not every engine carries Icelandic locale data, and a page that
// is Icelandic must not fall back to English month names.
import type { Language } from '../../core/i18n/types';
import { ICELAND_TIME_ZONE } from '../../core/time';

const MONTHS: Record<Language, readonly string[]> = {
  is: ['jan.', 'feb.', 'mar.', 'apr.', 'maí', 'jún.', 'júl.', 'ágú.', 'sep.', 'okt.', 'nóv.', 'des.'],
  en: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
};

const WEEKDAYS: Record<Language, readonly string[]> = {
  is: ['sun.', 'mán.', 'þri.', 'mið.', 'fim.', 'fös.', 'lau.'],
  en: ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'],
};

interface Fields {
  year: number;
  month: number;
  day: number;
  weekday: number;
  hour: number;
  minute: number;
}

const zoned = new Intl.DateTimeFormat('en-US', {
  timeZone: ICELAND_TIME_ZONE, year: 'numeric', month: 'numeric', day: 'numeric', weekday: 'short', hour: 'numeric', minute: 'numeric', hourCycle: 'h23',
});
const WEEKDAY_INDEX: Record<string, number> = { Sun: 0, Mon: 1, Tue: 2, Wed: 3, Thu: 4, Fri: 5, Sat: 6 };

function inIceland(time: number): Fields {
  const parts = Object.fromEntries(zoned.formatToParts(time).map((part) => [part.type, part.value]));
  return {
    year: Number(parts.year), month: Number(parts.month) - 1, day: Number(parts.day),
    weekday: WEEKDAY_INDEX[parts.weekday ?? ''] ?? 0, hour: Number(parts.hour) % 24, minute: Number(parts.minute),
  };
}

function onMachine(time: number): Fields {
  const date = new Date(time);
  return {
    year: date.getFullYear(), month: date.getMonth(), day: date.getDate(),
    weekday: date.getDay(), hour: date.getHours(), minute: date.getMinutes(),
  };
}

function valid(time: number | Date | null | undefined): number | null {
  if (time === null || time === undefined) return null;
  const value = time instanceof Date ? time.getTime() : time;
  return Number.isFinite(value) ? value : null;
}

const two = (value: number) => String(value).padStart(2, '0');
const clock = (fields: Fields) => `${two(fields.hour)}:${two(fields.minute)}`;

function dayMonth(fields: Fields, language: Language): string {
  const month = MONTHS[language][fields.month];
  return language === 'is' ? `${fields.day}. ${month}` : `${fields.day} ${month}`;
}

/** Day, short month, hours and minutes on the Icelandic clock; "—" when missing. */
export function formatIcelandDayTime(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  if (value === null) return '—';
  const fields = inIceland(value);
  return `${dayMonth(fields, language)}, ${clock(fields)}`;
}

/** Day, short month, year, hours and minutes on the Icelandic clock, then " UTC"; "—" when missing. */
export function formatIcelandDateUtc(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  if (value === null) return '—';
  const fields = inIceland(value);
  return `${dayMonth(fields, language)} ${fields.year}, ${clock(fields)} UTC`;
}

/** Short weekday, hours and minutes on the machine's clock; "—" when missing. */
export function formatWeekdayTime(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  if (value === null) return '—';
  const fields = onMachine(value);
  return `${WEEKDAYS[language][fields.weekday]} ${clock(fields)}`;
}

/** "7. maí 2026 kl. 09:05" / "07 May 2026, 09:05" on the machine's clock; "—" when missing. */
export function formatMachineDateTime(time: number | Date | null | undefined, language: Language): string {
  const value = valid(time);
  if (value === null) return '—';
  const fields = onMachine(value);
  const month = MONTHS[language][fields.month];
  return language === 'is'
    ? `${fields.day}. ${month} ${fields.year} kl. ${clock(fields)}`
    : `${two(fields.day)} ${month} ${fields.year}, ${clock(fields)}`;
}
