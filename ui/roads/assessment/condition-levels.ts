// A road-status record's condition level and, for closures and hazards, its
// critical event. Any code not listed is "unknown", never "clear".

import { ALL_TRAFFIC_BANNED } from '../road-weather';
import type { CriticalEventImpact, CriticalEventType, RoadConditionLevel } from './records';

const LEVELS: Readonly<Record<string, RoadConditionLevel>> = {
  GREIDFAERT: 'clear',
  HALKA: 'slippery',
  HALKUBLETTIR: 'slippery',
  KRAP: 'slippery',
  SNJOTHEKJA: 'snow',
  THUNGFAERT: 'difficult',
  THAEFINGUR: 'difficult',
  FLUGHALT: 'difficult',
  FAERT_FJALLABILUM: 'difficult',
  OFAERT_ANNAD: 'impassable',
  OFAERT_VEDUR: 'impassable',
  LOKAD: 'closed',
};

const normalise = (code: string | null): string => (code ?? '').trim().toUpperCase();

export function conditionLevelOf(surfaceCode: string | null): RoadConditionLevel {
  return LEVELS[normalise(surfaceCode)] ?? 'unknown';
}

const EVENTS: Readonly<Record<string, { type: CriticalEventType; impact: CriticalEventImpact }>> = {
  LOKAD: { type: 'road-closed', impact: 'blocking' },
  OFAERT_ANNAD: { type: 'impassable', impact: 'severe' },
  OFAERT_VEDUR: { type: 'impassable', impact: 'severe' },
  FAERT_FJALLABILUM: { type: 'restricted', impact: 'caution' },
  THUNGFAERT: { type: 'hazard', impact: 'advisory' },
  THAEFINGUR: { type: 'hazard', impact: 'advisory' },
  FLUGHALT: { type: 'hazard', impact: 'advisory' },
};

/** The closure or hazard a record stands for, or null. A traffic ban closes the road whatever the surface. */
export function criticalEventKindOf(
  surfaceCode: string | null,
  additionalConditionCode: string | null,
): { type: CriticalEventType; impact: CriticalEventImpact } | null {
  if (normalise(additionalConditionCode) === ALL_TRAFFIC_BANNED) return { type: 'road-closed', impact: 'blocking' };
  return EVENTS[normalise(surfaceCode)] ?? null;
}
