// The assessment's readings of a journey result for the timeline and the map:
// what is known at one checkpoint, and the badge of each stretch between two.
import type { JourneyCheckpoint, JourneyResult } from '../journey/model';
import { checkpointLocalData, segmentBadges, type CheckpointLocalData, type RouteData } from '../assessment';
import type { AssessmentLevel, AssessmentReason, RoadCondition } from '../assessment/records';

export type { CheckpointLocalData };

export function routeDataOf(result: JourneyResult): RouteData {
  return {
    dataCompleteness: {
      roadConditions: result.roadConditionsAvailability,
      criticalEvents: result.criticalEventsAvailability,
      weather: result.weatherAvailability,
      officialWarnings: result.officialWarningsAvailability,
    },
    roadConditions: result.roadConditions,
    criticalEvents: result.criticalEvents,
    officialWarnings: result.officialWarnings,
    weather: result.weather,
    checkpoints: result.checkpoints,
  };
}

/** The checkpoint's records and its local assessment. */
export function localDataAt(result: JourneyResult, checkpoint: JourneyCheckpoint): CheckpointLocalData {
  return checkpointLocalData(routeDataOf(result), checkpoint);
}

export interface StretchBadge {
  readonly level: AssessmentLevel;
  /** The reason shown; null for a stretch only known to lack road data. */
  readonly reason: AssessmentReason | null;
}

/**
 * One badge per stretch (null for none). Where nothing is to be warned of but
 * the stretch is unknown, or has no road data at all, it says so: nothing to
 * warn of is not the same as clear.
 */
export function stretchBadges(result: JourneyResult): Array<StretchBadge | null> {
  const chosen = segmentBadges(result.segments, result.checkpoints, result.officialWarnings);
  return chosen.map((badge, index) => {
    if (badge) return badge;
    const from = result.checkpoints[index]!;
    const to = result.checkpoints[index + 1]!;
    const start = Math.min(from.routePositionMeters, to.routePositionMeters);
    const end = Math.max(from.routePositionMeters, to.routePositionMeters);
    const segment = result.segments.find((s) => s.routeStartMeters <= start && s.routeEndMeters >= end);
    if (segment?.assessment.level === 'unknown') {
      return { level: 'unknown', reason: segment.assessment.reasons.find((r) => r.category === 'data-completeness') ?? null };
    }
    if (end > start && !coveredByRoadData(result.roadConditions, start, end)) return { level: 'unknown', reason: null };
    return null;
  });
}

/** Whether road conditions of a known level together cover [start, end] (to within a metre). */
export function coveredByRoadData(conditions: readonly RoadCondition[], start: number, end: number): boolean {
  const spans = conditions
    .filter((record) => record.level !== 'unknown' && record.routeEndMeters > start && record.routeStartMeters < end)
    .map((record) => [Math.max(start, record.routeStartMeters), Math.min(end, record.routeEndMeters)] as const)
    .sort((a, b) => a[0] - b[0]);
  let reached = start;
  for (const [from, to] of spans) {
    if (from > reached + 1) return false;
    reached = Math.max(reached, to);
  }
  return reached >= end - 1;
}
