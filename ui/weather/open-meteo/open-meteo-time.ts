import { parseIcelandicTime, parseTimeAtOffset } from '../../core/time';
import { finiteOrNull } from '../model';

/**
 * Open-Meteo times have no zone and are local to the answer's zone, whose
 * offset the answer carries. Without an offset they are read as Icelandic time.
 */
export function readOpenMeteoTime(text: unknown, utcOffsetSeconds: unknown): Date | null {
  if (typeof text !== 'string' || text.trim() === '') return null;
  const trimmed = text.trim();
  if (/(?:[zZ]|[+-]\d{2}:\d{2})$/.test(trimmed)) {
    const zoned = new Date(trimmed);
    return Number.isNaN(zoned.getTime()) ? null : zoned;
  }
  const offset = finiteOrNull(utcOffsetSeconds);
  return offset === null ? parseIcelandicTime(trimmed) : parseTimeAtOffset(trimmed, offset);
}
