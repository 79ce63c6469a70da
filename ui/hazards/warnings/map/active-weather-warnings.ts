// The map's strict reading of the feed: one incomplete, cancelled or malformed
// weather record fails the whole map rather than leaving an area undrawn.
import {
  areaNames, capText, capTime, fetchActiveCapFeed, hasCategory, isCapRecord, officialColor, parseCapPolygons,
  type CapFeedOptions, type CapPolygon, type CapRecord,
} from '../../cap';

export type WarningMapColor = 'yellow' | 'orange' | 'red' | 'green' | 'unknown';
export type WarningColorSource = 'official' | 'severity' | 'unknown';

export interface LanguagePair {
  is?: string;
  en?: string;
}

export interface WeatherWarning {
  identifier: string | null;
  sent: Date | null;
  onset: Date;
  expires: Date;
  timing: 'current' | 'upcoming';
  severity: string;
  color: WarningMapColor;
  colorSource: WarningColorSource;
  title: LanguagePair;
  description: LanguagePair;
  event: LanguagePair;
  areas: { is: string[]; en: string[] };
  polygons: CapPolygon[];
}

export interface ActiveWeatherWarnings {
  source: string;
  fetchedAt: Date;
  warnings: WeatherWarning[];
}

const INCOMPLETE = 'Incomplete IMO weather warning; refusing to infer safety.';
const OFFICIAL: readonly string[] = ['yellow', 'orange', 'red', 'green'];
const BY_SEVERITY: Readonly<Record<string, WarningMapColor>> = { moderate: 'yellow', severe: 'orange', extreme: 'red' };

function pair(record: CapRecord, key: string): LanguagePair {
  const result: LanguagePair = {};
  const is = capText(record, `${key}_is`);
  const en = capText(record, `${key}_en`);
  if (is) result.is = is;
  if (en) result.en = en;
  return result;
}

function colour(record: CapRecord, severity: string): { color: WarningMapColor; colorSource: WarningColorSource } {
  const official = officialColor(record)?.toLowerCase();
  if (official) return { color: OFFICIAL.includes(official) ? (official as WarningMapColor) : 'unknown', colorSource: 'official' };
  const bySeverity = BY_SEVERITY[severity.toLowerCase()];
  return bySeverity ? { color: bySeverity, colorSource: 'severity' } : { color: 'unknown', colorSource: 'unknown' };
}

export function parseActiveWeatherWarnings(records: unknown, now: Date): ActiveWeatherWarnings {
  if (!Array.isArray(records)) throw new Error('IMO active CAP response is not an array.');
  const nowMs = now.getTime();
  if (!Number.isFinite(nowMs)) throw new Error('Invalid current time.');
  const warnings: WeatherWarning[] = [];
  for (const record of records) {
    if (!isCapRecord(record)) throw new Error('Malformed IMO active CAP record.');
    if (!hasCategory(record, 'met')) continue;
    const messageType = record.msgtype;
    if (messageType === 'Cancel') throw new Error('Unexpected CAP Cancel in active Met feed.');
    if (messageType !== undefined && messageType !== 'Alert' && messageType !== 'Update') {
      throw new Error('Unexpected CAP message type for weather warning.');
    }
    const onset = capTime(record, 'onset');
    const expires = capTime(record, 'expires');
    const severity = capText(record, 'severity');
    const title = pair(record, 'headline');
    const event = pair(record, 'event');
    if (onset === null || expires === null || onset >= expires || !severity || (!title.is && !title.en && !event.is && !event.en)) {
      throw new Error(INCOMPLETE);
    }
    if (expires <= nowMs) continue;
    const sent = capTime(record, 'sent');
    warnings.push({
      identifier: capText(record, 'identifier'),
      sent: sent === null ? null : new Date(sent),
      onset: new Date(onset),
      expires: new Date(expires),
      timing: onset <= nowMs ? 'current' : 'upcoming',
      severity,
      ...colour(record, severity),
      title,
      description: pair(record, 'description'),
      event,
      areas: { is: areaNames(record.geocode_is), en: areaNames(record.geocode_en) },
      polygons: parseCapPolygons(record.polygon),
    });
  }
  warnings.sort((a, b) => Number(a.timing === 'upcoming') - Number(b.timing === 'upcoming') || a.onset.getTime() - b.onset.getTime());
  return { source: 'Veðurstofa Íslands', fetchedAt: new Date(nowMs), warnings };
}

export async function fetchActiveWeatherWarnings(options: CapFeedOptions = {}, now: () => number = Date.now): Promise<ActiveWeatherWarnings> {
  const feed = await fetchActiveCapFeed(options);
  return parseActiveWeatherWarnings(feed, new Date(now()));
}
