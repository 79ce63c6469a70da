// Readers of the two NOAA planetary K-index products. Both products have come
// in two shapes: arrays of records (since spring 2026) and, before that, a
// table of string rows under a header row.
import { isRecord } from '../../core/helpers';

export interface KpForecastPoint {
  time: Date;
  kpIndex: number;
}

type Row = readonly unknown[];


/** A finite number, or a non-blank text that reads as one; an empty table cell is no value. */
export function kpNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const number = Number(value.trim());
  return Number.isFinite(number) ? number : null;
}

const NOAA_TIME = /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?Z?$/;

/**
 * A `time_tag` (UTC without a zone; older tags spaced and with milliseconds)
 * as an instant. Read field by field: WebKit's engine refuses the spaced form
 * that other engines accept, and the forecast would silently vanish there.
 */
export function parseNoaaTime(value: unknown): Date | null {
  if (typeof value !== 'string') return null;
  const match = NOAA_TIME.exec(value.trim());
  if (!match) return null;
  const [year, month, day, hour, minute] = match.slice(1, 6).map(Number) as [number, number, number, number, number];
  const second = Number(match[6] ?? 0);
  const millisecond = Number((match[7] ?? '0').padEnd(3, '0'));
  const time = Date.UTC(year, month - 1, day, hour, minute, second, millisecond);
  const check = new Date(time);
  // Reject overflowing fields ("02-30", "24:00") instead of rolling them over.
  if (check.getUTCMonth() !== month - 1 || check.getUTCDate() !== day || check.getUTCHours() !== hour) return null;
  if (minute > 59 || second > 59) return null;
  return check;
}

/** Column of a header row whose text, lower-cased, is `name`; -1 when absent. */
function columnOf(header: Row, name: string): number {
  return header.findIndex((cell) => typeof cell === 'string' && cell.trim().toLowerCase() === name);
}

/** The newest observed K index of the "kp" answer. */
export function latestKpIndex(data: unknown): number {
  if (!Array.isArray(data) || data.length === 0) throw new Error('NOAA KP response is empty.');
  if (isRecord(data[0])) {
    for (let i = data.length - 1; i >= 0; i -= 1) {
      const record: unknown = data[i];
      if (!isRecord(record)) continue;
      const value = kpNumber(record.Kp ?? record.kp);
      if (value !== null) return value;
    }
    throw new Error('NOAA KP response contains no numeric value.');
  }
  if (data.length < 2) throw new Error('NOAA KP response is empty.');
  const header: unknown = data[0];
  if (!Array.isArray(header)) throw new Error('NOAA KP header is invalid.');
  const column = columnOf(header, 'kp');
  if (column < 0) throw new Error('NOAA KP column is missing.');
  for (let i = data.length - 1; i >= 1; i -= 1) {
    const row: unknown = data[i];
    if (!Array.isArray(row)) continue;
    const value = kpNumber(row[column]);
    if (value !== null) return value;
  }
  throw new Error('NOAA KP response contains no numeric value.');
}

function forecastRows(data: unknown[]): Array<{ tag: unknown; kp: unknown }> {
  const header: unknown = data[0];
  if (!Array.isArray(header)) {
    return data.filter(isRecord).map((record) => ({ tag: record.time_tag, kp: record.kp ?? record.Kp }));
  }
  const timeColumn = columnOf(header, 'time_tag');
  const kpColumn = columnOf(header, 'kp');
  if (timeColumn < 0 || kpColumn < 0) throw new Error('NOAA KP forecast response is invalid.');
  return data
    .slice(1)
    .filter((row): row is Row => Array.isArray(row))
    .map((row) => ({ tag: row[timeColumn], kp: row[kpColumn] }));
}

/** The "kp-forecast" answer's points (observed, estimated and predicted), in answer order. */
export function kpForecastPoints(data: unknown): KpForecastPoint[] {
  if (!Array.isArray(data)) throw new Error('NOAA KP forecast response is invalid.');
  const points: KpForecastPoint[] = [];
  for (const { tag, kp } of forecastRows(data)) {
    const time = parseNoaaTime(tag);
    const kpIndex = kpNumber(kp);
    if (time && kpIndex !== null) points.push({ time, kpIndex });
  }
  if (points.length === 0) throw new Error('NOAA KP forecast contains no usable values.');
  return points;
}

/** The point nearest in time; the earliest of equally near ones. */
export function nearestKp(points: readonly KpForecastPoint[], time: Date): KpForecastPoint {
  let best = points[0]!;
  let bestDistance = Infinity;
  for (const point of points) {
    const distance = Math.abs(point.time.getTime() - time.getTime());
    if (distance < bestDistance || (distance === bestDistance && point.time < best.time)) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}
