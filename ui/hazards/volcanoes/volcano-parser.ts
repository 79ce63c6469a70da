// Reads the IMO volcano status answer. No recorded answer of the service is
// known, so the reader is tolerant of its container and field names, and an
// unreadable level is kept as unknown rather than taken for green.
import { isRecord } from '../../core/helpers';
import {
  DEFAULT_LEVEL_LABELS,
  LEVEL_ORDER,
  VOLCANO_PROVIDER_ID,
  readVolcanoLevel,
  type VolcanoSnapshot,
  type VolcanoStatus,
} from './volcano-types';

const LIST_KEYS = ['features', 'items', 'results', 'volcanoes', 'data'] as const;
const INNER_LIST_KEYS = ['features', 'items', 'results', 'volcanoes'] as const;
const NAME_FIELDS = ['name', 'volcano_name', 'volcano', 'system_name', 'title'];
const LEVEL_FIELDS = ['vals_level', 'alert_level', 'alertLevel', 'level', 'color_code', 'colour_code', 'status'];
const LABEL_FIELDS = ['level_label', 'status_label', 'alert_label'];
const DESCRIPTION_FIELDS = ['description_is', 'description', 'summary_is', 'summary', 'message'];
const UPDATED_FIELDS = ['updated_at', 'updatedAt', 'last_updated', 'date', 'timestamp'];

export function findSystemList(answer: unknown): unknown[] {
  if (Array.isArray(answer)) return answer;
  if (!isRecord(answer)) return [];
  for (const key of LIST_KEYS) {
    const value = answer[key];
    if (Array.isArray(value)) return value;
    if (isRecord(value)) {
      for (const inner of INNER_LIST_KEYS) if (Array.isArray(value[inner])) return value[inner] as unknown[];
    }
  }
  return [];
}

function firstPresent(fields: Record<string, unknown>, names: readonly string[]): unknown {
  for (const name of names) if (fields[name] !== undefined && fields[name] !== null) return fields[name];
  return undefined;
}

function text(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : null;
}

function readDate(value: unknown): Date | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const date = new Date(value);
  return Number.isFinite(date.getTime()) ? date : null;
}

export function readSystem(entry: unknown): VolcanoStatus | null {
  if (!isRecord(entry)) return null;
  const fields = isRecord(entry.properties) ? entry.properties : entry;
  const name = text(firstPresent(fields, NAME_FIELDS));
  if (name === null) return null;
  const level = readVolcanoLevel(firstPresent(fields, LEVEL_FIELDS));
  return {
    name,
    level,
    levelLabel: text(firstPresent(fields, LABEL_FIELDS)) ?? DEFAULT_LEVEL_LABELS[level],
    description: text(firstPresent(fields, DESCRIPTION_FIELDS)),
    updatedAt: readDate(firstPresent(fields, UPDATED_FIELDS)),
  };
}

export function parseVolcanoStatus(answer: unknown, now: Date): VolcanoSnapshot {
  const systems = findSystemList(answer)
    .map(readSystem)
    .filter((system): system is VolcanoStatus => system !== null);
  // Array sort is stable: equal ranks keep the service's order.
  systems.sort((a, b) => LEVEL_ORDER[b.level] - LEVEL_ORDER[a.level]);
  const listed = systems.filter((system) => system.level !== 'green');
  const active = listed.filter((system) => system.level !== 'unknown');
  const unknownCount = systems.filter((system) => system.level === 'unknown').length;
  const primary = listed[0] ?? systems[0] ?? null;
  return {
    providerId: VOLCANO_PROVIDER_ID,
    generatedAt: now,
    highestLevel: primary === null || unknownCount > 0 ? 'unknown' : primary.level,
    primary,
    active,
    listed,
    total: systems.length,
    unknownCount,
  };
}
