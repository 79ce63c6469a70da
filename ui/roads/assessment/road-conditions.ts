// Road-status records as road conditions and critical events on the route,
// and the stretches no record speaks for: those carry "no data", so a route
// is never judged on the share of it that was matched.

import type { JourneyRoute } from '../journey/model';
import type { RoadSectionAttribution } from '../matching/attribution';
import { conditionLevelOf, criticalEventKindOf } from './condition-levels';
import { freshnessOf } from './freshness';
import type { CriticalEvent, RoadCondition, RoadConditionSourceRecord } from './records';
import { placeRoadRecord, sameText } from './road-placement';
import { ROAD_FRESHNESS_LIMIT_MS } from './settings';

export const ROAD_SOURCE = 'vegagerdin';
/** Source ids of the "no data" stretches; the assessment reads them as gaps. */
export const NO_DATA_SOURCE_PREFIX = 'no-data-';
/** Slivers of the partition shorter than this (at junctions) are not reported as gaps. */
export const NO_DATA_MIN_METERS = 100;

export interface RoadConditionRecordSet {
  readonly records: readonly RoadConditionSourceRecord[];
  /** The route's attributions in live mode; none for the demonstration records. */
  readonly attributions: readonly RoadSectionAttribution[];
}

/** The n-th part of a record keeps the record's id; later parts get "-2", "-3", … so no list loses one. */
const partId = (base: string, index: number): string => (index === 0 ? base : `${base}-${index + 1}`);

export function toRoadConditions(set: RoadConditionRecordSet, route: JourneyRoute, now: number): RoadCondition[] {
  const conditions: RoadCondition[] = [];
  for (const record of set.records) {
    const level = conditionLevelOf(record.surfaceCode);
    const freshness = freshnessOf(record.recordedAt, now, ROAD_FRESHNESS_LIMIT_MS);
    placeRoadRecord(record, route, set.attributions).forEach((place, index) => {
      conditions.push({
        id: partId(`vegagerdin-condition-${record.sourceId}`, index),
        routeStartMeters: place.routeStartMeters,
        routeEndMeters: place.routeEndMeters,
        level,
        description: record.conditionText ?? '',
        source: ROAD_SOURCE,
        sourceId: record.sourceId,
        confidence: place.confidence,
        freshness,
        recordedAt: record.recordedAt,
      });
    });
  }
  return [...conditions, ...noDataStretches(set)];
}

export function toCriticalEvents(set: RoadConditionRecordSet, route: JourneyRoute, now: number): CriticalEvent[] {
  const events: CriticalEvent[] = [];
  for (const record of set.records) {
    const kind = criticalEventKindOf(record.surfaceCode, record.additionalConditionCode);
    if (kind === null) continue;
    const freshness = freshnessOf(record.recordedAt, now, ROAD_FRESHNESS_LIMIT_MS);
    placeRoadRecord(record, route, set.attributions).forEach((place, index) => {
      events.push({
        id: partId(`vegagerdin-critical-${record.sourceId}`, index),
        type: kind.type,
        impact: kind.impact,
        routeStartMeters: place.routeStartMeters,
        routeEndMeters: place.routeEndMeters,
        description: record.conditionText ?? '',
        source: ROAD_SOURCE,
        sourceId: record.sourceId,
        confidence: place.confidence,
        freshness,
        recordedAt: record.recordedAt,
      });
    });
  }
  return events;
}

/** Unmatched and unresolved stretches, and matched ones whose section had no record, merged where they touch. */
export function noDataStretches(set: RoadConditionRecordSet): RoadCondition[] {
  const covered = (a: RoadSectionAttribution): boolean =>
    a.classification === 'matched' && set.records.some((r) => sameText(r.roadNumber, a.roadNumber) && sameText(r.roadSection, a.roadSection));
  const stretches: Array<{ start: number; end: number }> = [];
  for (const a of [...set.attributions].sort((x, y) => x.routeStartMeters - y.routeStartMeters)) {
    if (covered(a)) continue;
    const last = stretches[stretches.length - 1];
    if (last && a.routeStartMeters - last.end <= 1) last.end = Math.max(last.end, a.routeEndMeters);
    else stretches.push({ start: a.routeStartMeters, end: a.routeEndMeters });
  }
  return stretches
    .filter((s) => s.end - s.start >= NO_DATA_MIN_METERS)
    .map((s) => {
      const sourceId = `${NO_DATA_SOURCE_PREFIX}${Math.round(s.start)}-${Math.round(s.end)}`;
      return {
        id: `vegagerdin-condition-${sourceId}`,
        routeStartMeters: s.start,
        routeEndMeters: s.end,
        level: 'unknown',
        description: '',
        source: ROAD_SOURCE,
        sourceId,
        confidence: 'confirmed',
        freshness: 'unknown',
        recordedAt: null,
      } satisfies RoadCondition;
    });
}
