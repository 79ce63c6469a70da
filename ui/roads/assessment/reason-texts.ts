// The Icelandic texts of the assessment's reasons. The result view turns the
// known patterns into the user's language, so keep these forms stable.

import type { JourneyCheckpoint } from '../journey/model';
import type { AssessmentLevel, CriticalEventType, RoadConditionLevel } from './records';

export const LEVEL_TITLES: Readonly<Record<AssessmentLevel, string>> = {
  red: 'Rautt',
  yellow: 'Gult',
  green: 'Grænt',
  unknown: 'Óvíst',
};

export const EVENT_TEXTS: Readonly<Record<CriticalEventType, string>> = {
  'road-closed': 'Vegur lokaður',
  impassable: 'Ófært',
  restricted: 'Takmörkuð umferð',
  'severe-condition': 'Alvarlegt ástand',
  hazard: 'Hætta á leiðinni',
  'unknown-critical': 'Óþekkt hindrun',
};

export function conditionText(level: RoadConditionLevel): string {
  switch (level) {
    case 'slippery': return 'Hálka';
    case 'snow': return 'Snjóþekja';
    case 'difficult': return 'Erfið færð';
    case 'impassable': return 'Ófært';
    case 'closed': return 'Vegur lokaður';
    default: return 'Óþekkt ástand';
  }
}

export const MISSING_KIND_TEXTS = {
  roadConditions: 'færð',
  criticalEvents: 'lokanir',
  weather: 'veður',
  officialWarnings: 'viðvaranir',
} as const;

export const NO_KNOWN_ISSUES = 'Engar hindranir eða viðvaranir þekktar á leiðinni';
export const ON_ROUTE = 'á leiðinni';
export const UNCONFIRMED_PLACE = '(staðsetning á leið óstaðfest)';

/** "við A" or "við A og B" for one or two checkpoints inside the stretch; otherwise "á leiðinni". */
export function stretchLocationText(
  start: number | null,
  end: number | null,
  checkpoints: readonly JourneyCheckpoint[],
): string {
  if (start === null || end === null || !Number.isFinite(start) || !Number.isFinite(end)) return ON_ROUTE;
  const inside = checkpoints.filter((c) => c.routePositionMeters >= start && c.routePositionMeters <= end);
  if (inside.length === 0 || inside.length > 2) return ON_ROUTE;
  return `við ${inside.map((c) => c.name).join(' og ')}`;
}

/** Whole kilometres along the route that take in the whole stretch, for naming it. */
export function kilometreSpan(start: number, end: number): string {
  const from = Math.floor(start / 1000);
  return `km ${from}–${Math.max(from + 1, Math.ceil(end / 1000))}`;
}
