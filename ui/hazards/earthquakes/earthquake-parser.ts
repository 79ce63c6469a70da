// Reads the IMO earthquake answer into a snapshot. The feed is a GeoJSON
// FeatureCollection; a bare list of features and an object with `events` are
// read the same way. An answer that holds no event list at all, or only
// entries that cannot be read, is not a quiet day: it fails.
import { isRecord } from '../../core/helpers';
import {
  EARTHQUAKE_MINIMUM_MAGNITUDE,
  EARTHQUAKE_PROVIDER_ID,
  EARTHQUAKE_WINDOW_MS,
  RECENT_EVENT_COUNT,
  earthquakeLevel,
  type EarthquakeEvent,
  type EarthquakeSnapshot,
} from './earthquake-types';

const TIME_FIELDS = ['time', 'origin_time', 'datetime', 'date_time', 'date'] as const;
const MAGNITUDE_FIELDS = ['magnitude', 'mag', 'size'] as const;
const DEPTH_FIELDS = ['depth', 'depth_km', 'depthKm'] as const;
const REGION_FIELDS = ['region', 'region_name', 'place', 'area', 'location'] as const;

/** The entries of the answer, or null when it holds no list the feed is known to use. */
export function findEventList(answer: unknown): unknown[] | null {
  if (Array.isArray(answer)) return answer;
  if (!isRecord(answer)) return null;
  if (Array.isArray(answer.features)) return answer.features;
  // A FeatureCollection of a quiet window answers `"features": null`.
  if (answer.type === 'FeatureCollection' && answer.features === null) return [];
  if (isRecord(answer.data) && Array.isArray(answer.data.features)) return answer.data.features;
  if (Array.isArray(answer.events)) return answer.events;
  return null;
}

function firstPresent(fields: Record<string, unknown>, names: readonly string[]): unknown {
  for (const name of names) {
    if (fields[name] !== undefined && fields[name] !== null) return fields[name];
  }
  return undefined;
}

function readTime(value: unknown): Date | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  // The feed sends microseconds; not every engine reads more than milliseconds.
  const time = new Date(typeof value === 'string' ? value.trim().replace(/(\.\d{3})\d+/, '$1') : value);
  return Number.isFinite(time.getTime()) ? time : null;
}

function readNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const number = Number(value);
    return Number.isFinite(number) ? number : null;
  }
  return null;
}

type EntryReading = { kind: 'event'; event: EarthquakeEvent } | { kind: 'outside' } | { kind: 'unreadable' };

/** One entry: an event, an event outside what the card shows, or unreadable. */
export function readEntry(entry: unknown, windowStart: number): EntryReading {
  if (!isRecord(entry)) return { kind: 'unreadable' };
  const fields = isRecord(entry.properties) ? entry.properties : entry;
  const occurredAt = readTime(firstPresent(fields, TIME_FIELDS));
  const magnitude = readNumber(firstPresent(fields, MAGNITUDE_FIELDS));
  const geometry = isRecord(entry.geometry) ? entry.geometry : null;
  const coordinates = Array.isArray(geometry?.coordinates) ? geometry.coordinates : null;
  if (occurredAt === null || magnitude === null || coordinates === null || coordinates.length < 2) return { kind: 'unreadable' };
  const longitude = coordinates[0];
  const latitude = coordinates[1];
  if (typeof longitude !== 'number' || typeof latitude !== 'number' || !Number.isFinite(longitude) || !Number.isFinite(latitude)) {
    return { kind: 'unreadable' };
  }
  // Readable, but not shown: older than the window, or a negative magnitude.
  if (occurredAt.getTime() < windowStart || magnitude < EARTHQUAKE_MINIMUM_MAGNITUDE) return { kind: 'outside' };
  const depth = firstPresent(fields, DEPTH_FIELDS);
  const third = coordinates[2];
  const depthKm =
    typeof depth === 'number' && Number.isFinite(depth) ? depth : typeof third === 'number' && Number.isFinite(third) ? third : null;
  const region = firstPresent(fields, REGION_FIELDS);
  const regionText = typeof region === 'string' && region.trim() !== '' ? region.trim() : null;
  return { kind: 'event', event: { magnitude, region: regionText, occurredAt, latitude, longitude, depthKm } };
}

/** The snapshot of an answer; throws when the answer is not an event list. */
export function parseEarthquakes(answer: unknown, now: Date, countThreshold: number): EarthquakeSnapshot {
  const entries = findEventList(answer);
  if (entries === null) throw new Error('IMO earthquake answer holds no event list.');
  const windowStart = now.getTime() - EARTHQUAKE_WINDOW_MS;
  const events: EarthquakeEvent[] = [];
  let unreadable = 0;
  for (const entry of entries) {
    const reading = readEntry(entry, windowStart);
    if (reading.kind === 'event') events.push(reading.event);
    else if (reading.kind === 'unreadable') unreadable += 1;
  }
  if (entries.length > 0 && unreadable === entries.length) {
    throw new Error('IMO earthquake answer holds no readable events.');
  }
  events.sort((a, b) => b.occurredAt.getTime() - a.occurredAt.getTime());
  const counted = events.filter((event) => event.magnitude >= countThreshold);
  let largest: EarthquakeEvent | null = null;
  for (const event of counted) {
    if (largest === null || event.magnitude > largest.magnitude) largest = event;
  }
  return {
    providerId: EARTHQUAKE_PROVIDER_ID,
    generatedAt: now,
    countThreshold,
    count: counted.length,
    largestMagnitude: largest?.magnitude ?? null,
    largestRegion: largest?.region ?? null,
    level: earthquakeLevel(largest?.magnitude ?? null),
    events,
    recent: counted.slice(0, RECENT_EVENT_COUNT),
  };
}
