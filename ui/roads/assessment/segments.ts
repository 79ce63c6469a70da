// Segments between checkpoints, checkpoint-local data and the badge of the
// stretch between two adjacent checkpoints.

import type { JourneyCheckpoint } from '../journey/model';
import { assessRoute, type AssessmentInputs } from './assessment';
import type {
  AssessmentReason, CriticalEvent, DataCompleteness, JourneyWeather, OfficialWarning, RoadCondition, RouteAssessment,
  RouteSegment, WarningTemporalStatus,
} from './records';

export interface RouteData {
  readonly dataCompleteness: DataCompleteness;
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly officialWarnings: readonly OfficialWarning[];
  readonly weather: readonly JourneyWeather[];
  readonly checkpoints: readonly JourneyCheckpoint[];
}

type Stretch = { readonly routeStartMeters: number; readonly routeEndMeters: number };
const overlaps = (s: Stretch, from: number, to: number): boolean => s.routeStartMeters <= to && s.routeEndMeters >= from;
const unite = <T extends { id: string }>(lists: ReadonlyArray<readonly T[]>): T[] => {
  const seen = new Map<string, T>();
  for (const item of lists.flat()) if (!seen.has(item.id)) seen.set(item.id, item);
  return [...seen.values()];
};
const reasonKey = (a: RouteAssessment): string => `${a.level}|${a.reasons.map((r) => r.code).sort().join(',')}`;

type Assess = (input: AssessmentInputs) => RouteAssessment;

export function buildSegments(data: RouteData, departureTime: string | null, assess: Assess = assessRoute): RouteSegment[] {
  const { checkpoints } = data;
  const pairs = checkpoints.slice(1).map((to, index) => {
    const from = checkpoints[index]!;
    const [a, b] = [from.routePositionMeters, to.routePositionMeters];
    const lists = {
      roadConditions: data.roadConditions.filter((c) => overlaps(c, a, b)),
      criticalEvents: data.criticalEvents.filter((e) => overlaps(e, a, b)),
      officialWarnings: data.officialWarnings.filter((w) => Number.isFinite(w.routeStartMeters) && Number.isFinite(w.routeEndMeters) && overlaps(w, a, b)),
      weather: data.weather.filter((w) => w.checkpointId === from.id || w.checkpointId === to.id),
    };
    const assessment = assess({ ...data, ...lists, scope: { routeStartMeters: a, routeEndMeters: b } });
    return { from, to, lists, assessment };
  });
  const runs: Array<typeof pairs> = [];
  for (const pair of pairs) {
    const run = runs[runs.length - 1];
    if (run && reasonKey(run[0]!.assessment) === reasonKey(pair.assessment)) run.push(pair);
    else runs.push([pair]);
  }
  return runs.map((run, index) => {
    const first = run[0]!;
    const last = run[run.length - 1]!;
    const start = first.from.routePositionMeters;
    const end = last.to.routePositionMeters;
    return {
      id: `segment-${index}`,
      routeStartMeters: start,
      routeEndMeters: end,
      distanceMeters: end - start,
      startTime: index === 0 ? departureTime : null,
      endTime: null,
      startLabel: first.from.name,
      endLabel: last.to.name,
      roadConditions: unite(run.map((p) => p.lists.roadConditions)),
      criticalEvents: unite(run.map((p) => p.lists.criticalEvents)),
      weather: unite(run.map((p) => p.lists.weather)),
      officialWarnings: unite(run.map((p) => p.lists.officialWarnings)),
      assessment: { ...first.assessment, routeStartMeters: start, routeEndMeters: end },
    };
  });
}

const WARNING_ORDER: readonly WarningTemporalStatus[] = ['active', 'upcoming', 'unknown', 'expired'];

export interface CheckpointLocalData {
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly weather: readonly JourneyWeather[];
  readonly officialWarnings: readonly OfficialWarning[];
  readonly assessment: RouteAssessment;
}

export function checkpointLocalData(data: RouteData, checkpoint: JourneyCheckpoint, assess: Assess = assessRoute): CheckpointLocalData {
  const p = checkpoint.routePositionMeters;
  const contains = (s: Stretch): boolean => s.routeStartMeters <= p && s.routeEndMeters >= p;
  const lists = {
    roadConditions: data.roadConditions.filter(contains),
    criticalEvents: data.criticalEvents.filter(contains),
    weather: data.weather.filter((w) => w.checkpointId === checkpoint.id),
    officialWarnings: data.officialWarnings
      .filter((w) => w.confidence !== 'possible' && Number.isFinite(w.routeStartMeters) && Number.isFinite(w.routeEndMeters) && contains(w))
      .sort((a, b) => WARNING_ORDER.indexOf(a.temporalStatus) - WARNING_ORDER.indexOf(b.temporalStatus)),
  };
  return { ...lists, assessment: assess({ ...data, ...lists, scope: { routeStartMeters: p, routeEndMeters: p } }) };
}

export interface SegmentBadge {
  readonly level: 'red' | 'yellow';
  readonly reason: AssessmentReason;
}

/**
 * Badges for the stretches of a timeline, one per adjacent checkpoint pair
 * (null for none). A weather reason is badged once, on its first stretch.
 */
export function segmentBadges(
  segments: readonly RouteSegment[],
  checkpoints: readonly JourneyCheckpoint[],
  warnings: readonly OfficialWarning[],
): Array<SegmentBadge | null> {
  const possible = new Set(warnings.filter((w) => w.confidence === 'possible').map((w) => w.sourceId));
  const badgedWeather = new Set<string>();
  const weatherKey = (r: AssessmentReason): string => `${r.sourceId}|${r.code}|${r.message}`;
  return checkpoints.slice(1).map((to, index) => {
    const from = checkpoints[index]!;
    const segment = segments.find((s) => s.routeStartMeters <= from.routePositionMeters && s.routeEndMeters >= to.routePositionMeters);
    if (!segment) return null;
    const reasons = segment.assessment.reasons.filter((r) =>
      r.category !== 'data-completeness'
      && !(r.category === 'official-warning' && r.sourceId !== null && possible.has(r.sourceId))
      && !(r.category === 'weather' && badgedWeather.has(weatherKey(r))));
    const primary = reasons.find((r) => r.severity === 'critical') ?? reasons.find((r) => r.severity === 'warning');
    if (!primary) return null;
    if (primary.category === 'weather') badgedWeather.add(weatherKey(primary));
    return { level: primary.severity === 'critical' ? 'red' : 'yellow', reason: primary };
  });
}
