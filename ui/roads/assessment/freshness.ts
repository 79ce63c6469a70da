// How old a record is against its limit. No time is "unknown", never current.

import type { Freshness } from './records';

export function freshnessOf(time: string | null, now: number, limitMs: number): Freshness {
  if (time === null) return 'unknown';
  const age = now - Date.parse(time);
  if (!Number.isFinite(age)) return 'unknown';
  if (age < 0) return 'current';
  return age > limitMs ? 'stale' : 'current';
}

/** An ISO text for a Date, or null for a missing or invalid one. */
export function isoOrNull(date: Date | null | undefined): string | null {
  if (!date || !Number.isFinite(date.getTime())) return null;
  return date.toISOString();
}
