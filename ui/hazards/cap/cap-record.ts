// Reading the fields of a flattened CAP record. Every reader tolerates an
// absent or odd-typed field; what counts as complete is up to the caller.
import { parseServiceTime } from '../shared/service-time';
import { isRecord } from '../../core/helpers';

export type CapRecord = Record<string, unknown>;

export function isCapRecord(value: unknown): value is CapRecord {
  return isRecord(value);
}

/** A trimmed text, or null when absent, not a text or empty. */
export function capText(record: CapRecord, key: string): string | null {
  const value = record[key];
  if (typeof value !== 'string') return null;
  const trimmed = value.trim();
  return trimmed === '' ? null : trimmed;
}

/** A date field in milliseconds, or null when absent or unreadable. */
export function capTime(record: CapRecord, key: string): number | null {
  return parseServiceTime(record[key]);
}

/** The texts of a field that holds a text or a list of texts, untrimmed entries dropped when not texts. */
export function textList(value: unknown): string[] {
  const items = Array.isArray(value) ? value : [value];
  return items.filter((item): item is string => typeof item === 'string');
}

/** Whether `category` (a text or a list) names the category, in any case. */
export function hasCategory(record: CapRecord, category: string): boolean {
  const wanted = category.toLowerCase();
  return textList(record.category).some((item) => item.trim().toLowerCase() === wanted);
}

/** Distinct trimmed area names from all values of a geocode object, in first-seen order. */
export function areaNames(geocode: unknown): string[] {
  if (!isCapRecord(geocode)) return [];
  const names: string[] = [];
  for (const value of Object.values(geocode)) {
    for (const name of textList(value)) {
      const trimmed = name.trim();
      if (trimmed !== '' && !names.includes(trimmed)) names.push(trimmed);
    }
  }
  return names;
}

/** The first text of `parameter.Color` (a text or a list), trimmed, or null. */
export function officialColor(record: CapRecord): string | null {
  const parameter = record.parameter;
  if (!isCapRecord(parameter)) return null;
  const first = textList(parameter.Color)[0]?.trim();
  return first ? first : null;
}
