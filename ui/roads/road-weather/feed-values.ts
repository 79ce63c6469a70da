// Reading the loosely typed values of the live feed and the catalogue.

const DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$/;

/** Trimmed text; a finite number becomes its text; blank, "vantar" (missing) and anything else give null. */
export function readText(value: unknown): string | null {
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : null;
  if (typeof value !== 'string') return null;
  const text = value.trim();
  if (text === '' || text.toLowerCase() === 'vantar') return null;
  return text;
}

/**
 * A measurement: null for no value, NaN for a value that is there but is not a
 * number (the range check turns that into a quality issue). Decimal commas are read.
 */
export function readMeasurement(value: unknown): number | null {
  if (typeof value === 'number') return value;
  if (value === undefined || value === null) return null;
  if (typeof value !== 'string') return Number.NaN;
  const text = readText(value);
  if (text === null) return null;
  const normalised = text.replace(',', '.');
  return DECIMAL.test(normalised) ? Number(normalised) : Number.NaN;
}

/** A count of vehicles: finite numbers only. */
export function readCount(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

/** A coordinate or height: a finite number, or numeric text with a decimal point or comma. */
export function readFiniteNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string') return null;
  const number = readMeasurement(value);
  return number !== null && Number.isFinite(number) ? number : null;
}

export function hasKey(record: Record<string, unknown>, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(record, key);
}

/** The value of the first key the record has, or undefined. */
export function firstPresent(record: Record<string, unknown>, keys: readonly string[]): unknown {
  for (const key of keys) if (hasKey(record, key)) return record[key];
  return undefined;
}
