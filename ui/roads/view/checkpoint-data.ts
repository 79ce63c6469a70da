// What is known at one checkpoint, and which reason badges the stretch between
// two checkpoints: pure readings of a journey result for the timeline and the map.
import type { JourneyCheckpoint, JourneyResult } from '../journey/model';
import type {
  AssessmentLevel, AssessmentReason, CriticalEvent, JourneyWeather, OfficialWarning, RoadCondition, RouteSegment,
} from '../assessment/records';

export interface CheckpointLocalData {
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly weather: readonly JourneyWeather[];
  readonly officialWarnings: readonly OfficialWarning[];
}

const TEMPORAL_ORDER = { active: 0, upcoming: 1, unknown: 2, expired: 3 } as const;

const contains = (start: number, end: number, at: number): boolean =>
  Number.isFinite(start) && Number.isFinite(end) && start <= at && at <= end;

export function checkpointLocalData(result: JourneyResult, checkpoint: JourneyCheckpoint): CheckpointLocalData {
  const at = checkpoint.routePositionMeters;
  return {
    roadConditions: result.roadConditions.filter((record) => contains(record.routeStartMeters, record.routeEndMeters, at)),
    criticalEvents: result.criticalEvents.filter((record) => contains(record.routeStartMeters, record.routeEndMeters, at)),
    weather: result.weather.filter((record) => record.checkpointId === checkpoint.id),
    officialWarnings: result.officialWarnings
      .filter((warning) => warning.confidence !== 'possible' && contains(warning.routeStartMeters, warning.routeEndMeters, at))
      .sort((a, b) => TEMPORAL_ORDER[a.temporalStatus] - TEMPORAL_ORDER[b.temporalStatus]),
  };
}

export interface StretchBadge {
  readonly level: AssessmentLevel;
  /** The reason shown; null for a stretch only known to lack road data. */
  readonly reason: AssessmentReason | null;
}

const weatherKey = (reason: AssessmentReason): string => `${reason.sourceId ?? ''}\u0000${reason.code}\u0000${reason.message}`;

/**
 * The badge of the stretch from one checkpoint to the next. Weather reasons
 * already badged on an earlier stretch of the same timeline (in `badged`) are
 * not badged again; the chosen one is added to it.
 */
export function stretchBadge(
  result: JourneyResult,
  from: JourneyCheckpoint,
  to: JourneyCheckpoint,
  badged: Set<string>,
): StretchBadge | null {
  const start = Math.min(from.routePositionMeters, to.routePositionMeters);
  const end = Math.max(from.routePositionMeters, to.routePositionMeters);
  const segment = result.segments.find((candidate: RouteSegment) => candidate.routeStartMeters <= start && candidate.routeEndMeters >= end);
  const possible = new Set(result.officialWarnings.filter((warning) => warning.confidence === 'possible').map((warning) => warning.sourceId));
  const reasons = (segment?.assessment.reasons ?? []).filter((reason) => {
    if (reason.category === 'data-completeness') return false;
    if (reason.category === 'official-warning' && reason.sourceId !== null && possible.has(reason.sourceId)) return false;
    if (reason.category === 'weather' && badged.has(weatherKey(reason))) return false;
    return true;
  });
  const primary = reasons.find((reason) => reason.severity === 'critical') ?? reasons.find((reason) => reason.severity === 'warning');
  if (primary) {
    if (primary.category === 'weather') badged.add(weatherKey(primary));
    return { level: primary.severity === 'critical' ? 'red' : 'yellow', reason: primary };
  }
  // Nothing to warn of is not the same as clear: say so where the data is missing.
  if (segment?.assessment.level === 'unknown') {
    const missing = segment.assessment.reasons.find((reason) => reason.category === 'data-completeness') ?? null;
    return { level: 'unknown', reason: missing };
  }
  if (end > start && !coveredByRoadData(result.roadConditions, start, end)) return { level: 'unknown', reason: null };
  return null;
}

/** Whether the road conditions together cover [start, end] (to within a metre). */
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
