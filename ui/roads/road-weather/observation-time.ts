// Measurement times: epoch milliseconds, dates, the Icelandic "1.2.2024 7:05"
// form and ISO texts. Times without a zone are UTC (Icelandic time all year).

import type { TimeStatus } from './types';

const ICELANDIC = /^(\d{1,2})\.(\d{1,2})\.(\d{4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?$/;
const ISO = /^(\d{4})-(\d{2})-(\d{2})[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?(Z|z|[+-]\d{2}:\d{2})?$/;

function daysIn(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

function build(year: number, month: number, day: number, hour: number, minute: number, second: number, ms: number, offsetMinutes: number): Date | null {
  if (month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return null;
  if (hour > 23 || minute > 59 || second > 59) return null;
  const date = new Date(Date.UTC(year, month - 1, day, hour, minute, second, ms) - offsetMinutes * 60_000);
  // Date.UTC maps years 0..99 onto 1900..1999.
  if (year < 100) date.setUTCFullYear(date.getUTCFullYear() - 1900);
  return date;
}

function parseOffset(text: string | undefined): number | null {
  if (!text || text === 'Z' || text === 'z') return 0;
  const hours = Number(text.slice(1, 3));
  const minutes = Number(text.slice(4, 6));
  if (hours > 23 || minutes > 59) return null;
  return (text.startsWith('-') ? -1 : 1) * (hours * 60 + minutes);
}

/** The instant of a time text in one of the two accepted forms, else null. */
export function parseTimeText(value: string): Date | null {
  const text = value.trim();
  const icelandic = ICELANDIC.exec(text);
  if (icelandic) {
    const [, day, month, year, hour, minute, second] = icelandic.map(Number) as number[];
    return build(year!, month!, day!, hour!, minute!, Number.isFinite(second) ? second! : 0, 0, 0);
  }
  const iso = ISO.exec(text);
  if (!iso) return null;
  const offset = parseOffset(iso[8]);
  if (offset === null) return null;
  const ms = iso[7] ? Number(iso[7].padEnd(3, '0')) : 0;
  return build(Number(iso[1]), Number(iso[2]), Number(iso[3]), Number(iso[4]), Number(iso[5]), Number(iso[6] ?? 0), ms, offset);
}

/** A date, epoch milliseconds or a time text, when it names a real instant. */
export function readInstant(value: unknown): Date | null {
  if (value instanceof Date) return Number.isFinite(value.getTime()) ? new Date(value.getTime()) : null;
  if (typeof value === 'number') return Number.isFinite(value) ? new Date(value) : null;
  if (typeof value === 'string') return parseTimeText(value);
  return null;
}

export interface ReadTime {
  observedAt: Date | null;
  rawObservedAt: string | null;
  timeStatus: TimeStatus;
}

function rawText(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  if (value instanceof Date) return Number.isFinite(value.getTime()) ? value.toISOString() : String(value);
  if (typeof value === 'string' || typeof value === 'number' || typeof value === 'boolean') return String(value);
  try {
    return JSON.stringify(value) ?? null;
  } catch {
    return null;
  }
}

/** A feed record's time with how it was read: blank and "vantar" are missing, anything unreadable invalid. */
export function readObservationTime(value: unknown): ReadTime {
  const rawObservedAt = rawText(value);
  const missing = value === undefined || value === null
    || (typeof value === 'string' && (value.trim() === '' || value.trim().toLowerCase() === 'vantar'));
  if (missing) return { observedAt: null, rawObservedAt, timeStatus: 'missing' };
  const observedAt = readInstant(value);
  return { observedAt, rawObservedAt, timeStatus: observedAt ? 'valid' : 'invalid' };
}
