// The card's lenient reading of the feed: a record it cannot date still counts,
// as "unknown", and a severity it does not know is never green.
import { areaNames, capText, capTime, hasCategory, isCapRecord, officialColor, type CapRecord } from '../cap';
import {
  ALERTS_SOURCE, ALL_ICELAND, CAP_ALERTS_PROVIDER_ID, DEFAULT_DESCRIPTION, DEFAULT_TITLE, NO_WARNINGS_DESCRIPTION,
  NO_WARNINGS_TITLE, type WarningTiming, type WeatherAlertLevel, type WeatherAlertSnapshot,
} from './weather-alert-types';

const SEVERITY_LEVELS: Readonly<Record<string, WeatherAlertLevel>> = { moderate: 'yellow', severe: 'orange', extreme: 'red' };
const COLOR_LEVELS: Readonly<Record<string, WeatherAlertLevel>> = { yellow: 'yellow', orange: 'orange', red: 'red', green: 'green' };
/** An unknown level outranks green (no warning) but not any real colour. */
const LEVEL_RANK: Readonly<Record<WeatherAlertLevel, number>> = { green: 0, unknown: 1, yellow: 2, orange: 3, red: 4 };

export const MAX_LISTED_AREAS = 8;
export const MAX_LISTED_TYPES = 6;

export function levelRank(level: WeatherAlertLevel): number {
  return LEVEL_RANK[level];
}

/** Severity first; an unrecognised one takes the official colour, else "unknown". */
export function recordLevel(record: CapRecord): WeatherAlertLevel {
  const severity = capText(record, 'severity')?.toLowerCase() ?? '';
  const bySeverity = SEVERITY_LEVELS[severity];
  if (bySeverity) return bySeverity;
  return COLOR_LEVELS[officialColor(record)?.toLowerCase() ?? ''] ?? 'unknown';
}

export function recordTiming(record: CapRecord, now: number): WarningTiming | 'expired' {
  const onset = capTime(record, 'onset');
  const expires = capTime(record, 'expires');
  if (expires !== null && expires <= now) return 'expired';
  if (onset === null || expires === null || onset >= expires) return 'unknown';
  return onset <= now ? 'current' : 'upcoming';
}

interface Kept {
  record: CapRecord;
  level: WeatherAlertLevel;
  timing: WarningTiming;
}

function distinctTexts(records: readonly CapRecord[], key: string): string[] {
  const found: string[] = [];
  for (const record of records) {
    const text = capText(record, key);
    if (text && !found.includes(text)) found.push(text);
  }
  return found;
}

export function describeWarnings(records: readonly CapRecord[]): string {
  const areas: string[] = [];
  for (const record of records) {
    for (const name of areaNames(record.geocode_is)) if (!areas.includes(name)) areas.push(name);
  }
  const types = distinctTexts(records, 'event_is');
  const parts: string[] = [];
  if (areas.length > 0) {
    const more = areas.length > MAX_LISTED_AREAS ? ` og ${areas.length - MAX_LISTED_AREAS} til viðbótar` : '';
    parts.push(`Svæði: ${areas.slice(0, MAX_LISTED_AREAS).join(', ')}${more}.`);
  }
  if (types.length > 0) parts.push(`Tegundir: ${types.slice(0, MAX_LISTED_TYPES).join(', ')}.`);
  return parts.length > 0 ? parts.join(' ') : DEFAULT_DESCRIPTION;
}

function earliest(values: Array<number | null>): Date | null {
  const valid = values.filter((value): value is number => value !== null);
  return valid.length > 0 ? new Date(Math.min(...valid)) : null;
}

function latest(values: Array<number | null>): Date | null {
  const valid = values.filter((value): value is number => value !== null);
  return valid.length > 0 ? new Date(Math.max(...valid)) : null;
}

export function summarizeWeatherAlerts(feed: readonly unknown[], now: number): WeatherAlertSnapshot {
  const kept: Kept[] = [];
  for (const record of feed) {
    if (!isCapRecord(record) || !hasCategory(record, 'met')) continue;
    const timing = recordTiming(record, now);
    if (timing !== 'expired') kept.push({ record, level: recordLevel(record), timing });
  }
  // Stable sort: highest level first, current before others of the same level, else feed order.
  kept.sort((a, b) => levelRank(b.level) - levelRank(a.level) || Number(b.timing === 'current') - Number(a.timing === 'current'));
  const warningCounts = {
    current: kept.filter((item) => item.timing === 'current').length,
    upcoming: kept.filter((item) => item.timing === 'upcoming').length,
    unknown: kept.filter((item) => item.timing === 'unknown').length,
  };
  const base = { providerId: CAP_ALERTS_PROVIDER_ID, source: ALERTS_SOURCE, locationName: ALL_ICELAND, generatedAt: new Date(now), warningCounts };
  const top = kept[0];
  if (!top) {
    return { ...base, level: 'green', title: NO_WARNINGS_TITLE, description: NO_WARNINGS_DESCRIPTION, validFrom: null, validTo: null };
  }
  const onsets = kept.map((item) => capTime(item.record, 'onset'));
  const expiries = kept.map((item) => capTime(item.record, 'expires'));
  const title = kept.length === 1
    ? capText(top.record, 'headline_is') ?? capText(top.record, 'event_is') ?? DEFAULT_TITLE
    : `${kept.length} veðurviðvaranir á Íslandi`;
  return {
    ...base,
    level: top.level,
    highestWarningStatus: top.timing,
    title,
    description: describeWarnings(kept.filter((item) => item.level === top.level).map((item) => item.record)),
    validFrom: earliest(onsets),
    validTo: latest(expiries),
  };
}
