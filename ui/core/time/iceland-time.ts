// Service times carry no zone. The machine's zone is never the right one to
// read them with, so every conversion here names its zone explicitly.

/** The zone of every Icelandic service time. Iceland keeps UTC+0 all year
 * without daylight saving, so its wall time equals UTC; the conversion still
 * goes through the zone database rather than relying on that fact. */
export const ICELAND_TIME_ZONE = 'Atlantic/Reykjavik';

/** Wall-clock fields of a date-time text without a zone. */
export interface WallTime {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly hour: number;
  readonly minute: number;
  readonly second: number;
}

const WALL_TIME = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$/;

/** Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" or the same with "T"; null when malformed. */
export function parseWallTime(text: string): WallTime | null {
  const match = WALL_TIME.exec(text.trim());
  if (!match) return null;
  const wall: WallTime = {
    year: Number(match[1]),
    month: Number(match[2]),
    day: Number(match[3]),
    hour: Number(match[4] ?? 0),
    minute: Number(match[5] ?? 0),
    second: Number(match[6] ?? 0),
  };
  // Reject overflowing fields ("2026-02-30") instead of letting Date roll them over.
  const probe = new Date(wallAsUtc(wall));
  if (
    probe.getUTCFullYear() !== wall.year ||
    probe.getUTCMonth() + 1 !== wall.month ||
    probe.getUTCDate() !== wall.day ||
    probe.getUTCHours() !== wall.hour ||
    probe.getUTCMinutes() !== wall.minute ||
    probe.getUTCSeconds() !== wall.second
  ) {
    return null;
  }
  return wall;
}

function wallAsUtc(wall: WallTime): number {
  return Date.UTC(wall.year, wall.month - 1, wall.day, wall.hour, wall.minute, wall.second);
}

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(timeZone: string): Intl.DateTimeFormat {
  let formatter = formatters.get(timeZone);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat('en-US', {
      timeZone,
      hourCycle: 'h23',
      year: 'numeric',
      month: '2-digit',
      day: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
      second: '2-digit',
    });
    formatters.set(timeZone, formatter);
  }
  return formatter;
}

function formattedWallTime(instant: Date, timeZone: string): WallTime {
  const fields: Record<string, number> = {};
  for (const part of formatterFor(timeZone).formatToParts(instant)) {
    if (part.type !== 'literal') fields[part.type] = Number(part.value);
  }
  return {
    year: fields.year,
    month: fields.month,
    day: fields.day,
    hour: fields.hour === 24 ? 0 : fields.hour,
    minute: fields.minute,
    second: fields.second,
  };
}

// Zone offsets change only on quarter-hour instants, so one lookup serves a
// whole quarter hour; asking Intl for every point would dominate parse time.
const OFFSET_BUCKET_MS = 900_000;
const offsetCache = new Map<string, number>();

function zoneOffsetMs(epochMs: number, timeZone: string): number {
  const key = `${timeZone}|${Math.floor(epochMs / OFFSET_BUCKET_MS)}`;
  let offset = offsetCache.get(key);
  if (offset === undefined) {
    const bucketStart = Math.floor(epochMs / OFFSET_BUCKET_MS) * OFFSET_BUCKET_MS;
    offset = wallAsUtc(formattedWallTime(new Date(bucketStart), timeZone)) - bucketStart;
    if (offsetCache.size > 50_000) offsetCache.clear();
    offsetCache.set(key, offset);
  }
  return offset;
}

/** The wall-clock fields of an instant in a zone. */
export function wallTimeIn(instant: Date, timeZone: string = ICELAND_TIME_ZONE): WallTime {
  const shifted = new Date(instant.getTime() + zoneOffsetMs(instant.getTime(), timeZone));
  return {
    year: shifted.getUTCFullYear(),
    month: shifted.getUTCMonth() + 1,
    day: shifted.getUTCDate(),
    hour: shifted.getUTCHours(),
    minute: shifted.getUTCMinutes(),
    second: shifted.getUTCSeconds(),
  };
}

/** The instant at which a zone's clocks show the given wall time. */
export function instantOfWallTime(wall: WallTime, timeZone: string = ICELAND_TIME_ZONE): Date {
  const guess = wallAsUtc(wall);
  let instant = guess - zoneOffsetMs(guess, timeZone);
  // A second pass settles wall times near an offset change.
  instant = guess - zoneOffsetMs(instant, timeZone);
  return new Date(instant);
}

/** An Icelandic service time ("2026-10-11 12:00:00") as an instant; null when malformed. */
export function parseIcelandicTime(text: string): Date | null {
  const wall = parseWallTime(text);
  return wall ? instantOfWallTime(wall, ICELAND_TIME_ZONE) : null;
}

/** A zone-less time whose zone is given as a fixed UTC offset in seconds. */
export function parseTimeAtOffset(text: string, offsetSeconds: number): Date | null {
  const wall = parseWallTime(text);
  return wall ? new Date(wallAsUtc(wall) - offsetSeconds * 1000) : null;
}

/** "YYYY-MM-DD" of the Icelandic calendar day holding the instant. */
export function icelandicDateKey(instant: Date): string {
  const wall = wallTimeIn(instant, ICELAND_TIME_ZONE);
  return `${wall.year}-${pad(wall.month)}-${pad(wall.day)}`;
}

/** Hour of day (with fraction) on the Icelandic clock. */
export function icelandicHourOfDay(instant: Date): number {
  const wall = wallTimeIn(instant, ICELAND_TIME_ZONE);
  return wall.hour + wall.minute / 60 + wall.second / 3600;
}

/** Icelandic midnight that starts the day holding the instant. */
export function icelandicMidnight(instant: Date): Date {
  const wall = wallTimeIn(instant, ICELAND_TIME_ZONE);
  return instantOfWallTime({ ...wall, hour: 0, minute: 0, second: 0 }, ICELAND_TIME_ZONE);
}

function pad(value: number): string {
  return String(value).padStart(2, '0');
}
