// One feature of the official road-status layer as a `RoadStatusSegment`.
// The layer has carried its attributes under several spellings over the
// years; each field takes the first one present.

import type { ArcgisFeature } from '../arcgis';
import { parseTimeText } from './observation-time';
import { roadStatusLevel, surfaceCodeFromColour, type RoadStatusLevel } from './road-status-levels';

export interface RoadStatusSegment {
  segmentId: string;
  roadNumber: string | null;
  roadSection: string | null;
  shortName: string;
  fullName: string;
  recordedAt: Date | null;
  exportedAt: Date | null;
  surfaceCode: string;
  conditionText: string;
  conditionTextEn: string | null;
  additionalConditionCode: string | null;
  roadworkCode: string | null;
  roadworkText: string | null;
  axleRestrictionCode: string | null;
  axleRestrictionText: string | null;
  winterServiceRule: string | null;
  level: RoadStatusLevel;
}

function text(value: unknown): string | null {
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : null;
  if (typeof value !== 'string') return null;
  const trimmed = value.trim();
  return trimmed === '' ? null : trimmed;
}

function instant(value: unknown): Date | null {
  if (typeof value === 'number') return Number.isFinite(value) ? new Date(value) : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const trimmed = value.trim();
  if (/^-?\d+$/.test(trimmed)) return new Date(Number(trimmed));
  return parseTimeText(trimmed);
}

function firstValue<T>(attributes: Record<string, unknown>, keys: readonly string[], read: (value: unknown) => T | null): T | null {
  for (const key of keys) {
    const value = read(attributes[key]);
    if (value !== null) return value;
  }
  return null;
}

/** The segment, or null when a required field (id, names, condition text) is missing. */
export function readRoadStatusSegment(feature: Pick<ArcgisFeature, 'attributes'>): RoadStatusSegment | null {
  const a = feature.attributes;
  const pick = (...keys: string[]): string | null => firstValue(a, keys, text);
  const segmentId = pick('IdButur', 'IDBUTUR', 'idButur');
  const shortName = pick('StuttNafnButs', 'STUTTNAFNBUTS', 'stuttNafnButs', 'NAFN_LEIDAR');
  const fullName = pick('FulltNafnButs', 'FULLTNAFNBUTS', 'fulltNafnButs', 'NAFN_LEIDAR');
  const conditionText = pick('AstandLysing', 'ASTANDLYSING', 'astandLysing', 'AST1_NAFN');
  if (segmentId === null || shortName === null || fullName === null || conditionText === null) return null;
  const surfaceCode = pick('AstandYfirbord', 'ASTANDYFIRBORD', 'astandYfirbord') ?? surfaceCodeFromColour(pick('AST1_LITUR'));
  const additionalConditionCode = pick('AstandVidbotaruppl', 'ASTANDVIDBOTARUPPL', 'astandVidbotaruppl', 'AST1_SKILTI');
  return {
    segmentId,
    roadNumber: pick('NRVEGUR', 'nrVegur'),
    roadSection: pick('NRKAFLI', 'nrKafli'),
    shortName,
    fullName,
    recordedAt: firstValue(a, ['DagsSkrad', 'DAGSSKRAD', 'dagsSkrad', 'DB_MODIFY'], instant),
    exportedAt: firstValue(a, ['DagsKeyrtUt', 'DAGSKEYRTUT', 'dagsKeyrtUt', 'TIMIKEYRSLA'], instant),
    surfaceCode,
    conditionText,
    conditionTextEn: pick('AstandLysingEn', 'ASTANDLYSINGEN', 'astandLysingEn'),
    additionalConditionCode,
    roadworkCode: pick('FrkvAudkenni', 'FRKVAUDKENNI', 'frkvAudkenni', 'AST2_SKILTI'),
    roadworkText: pick('FrkvLysing', 'FRKVLYSING', 'frkvLysing', 'AST2_NAFN'),
    axleRestrictionCode: pick('AsthungiAudkenni', 'ASTHUNGIAUDKENNI', 'asthungiAudkenni', 'AST3_SKILTI'),
    axleRestrictionText: pick('AsthungiLysing', 'ASTHUNGILYISING', 'asthungiLysing', 'AST3_NAFN'),
    winterServiceRule: pick('Snjomokstursregla', 'SNJOMOKSTURSREGLA', 'snjomokstursregla', 'MOKAD'),
    level: roadStatusLevel(surfaceCode, additionalConditionCode),
  };
}
