// Records and helpers of the sequence resolution.
import { positiveSum, validCurve, validWeights } from './score-functions';
import type { Transition } from './sequence-search';
import type { SequenceSettings } from './settings';
import { issue, type StageIssue } from './stage';

export interface ResolvedNode {
  readonly nodeId: string;
  readonly sourceId: string;
  readonly roadNumber: string | null;
  readonly roadSection: string | null;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly localScore: number;
}

export interface ResolvedSequence {
  readonly nodes: readonly ResolvedNode[];
  readonly totalScore: number;
  readonly quality: { candidateQuality: number; transitionQuality: number; routeCoverage: number };
  readonly routeCoverageRatio: number;
  readonly totalGapMeters: number;
  readonly totalOverlapMeters: number;
  readonly totalBacktrackMeters: number;
  readonly transitions: readonly Transition[];
}

export interface ResolvedRoadSection {
  readonly roadNumber: string;
  readonly roadSection: string;
  routeStartMeters: number;
  routeEndMeters: number;
  readonly sourceSegmentIds: string[];
}

export function validateSequenceSettings(s: SequenceSettings): StageIssue | null {
  const fail = (code: string, message: string) => issue(code, 'error', message);
  const tw = [s.transitionWeights.gap, s.transitionWeights.overlap, s.transitionWeights.backtrack];
  if (!validWeights(tw)) return fail('invalid-transition-weight', 'SequenceTransitionWeights values must be finite and >= 0.');
  if (!positiveSum(tw)) return fail('transition-weight-zero-total', 'SequenceTransitionWeights must sum to a value > 0.');
  const qw = [s.quality.candidateQuality, s.quality.transitionQuality, s.quality.routeCoverage];
  if (!validWeights(qw)) return fail('invalid-quality-weight', 'SequenceQualityWeights values must be finite and >= 0.');
  if (!positiveSum(qw)) return fail('quality-weight-zero-total', 'SequenceQualityWeights must sum to a value > 0.');
  const t = s.transition;
  if (![t.gapCurve, t.overlapCurve, t.backtrackCurve].every(validCurve)) {
    return fail('invalid-transition-curve', 'Every SequenceTransitionConfig curve must have finite bounds with zeroScoreAtOrAbove > fullScoreAtOrBelow.');
  }
  if (!Number.isInteger(s.search.statesPerNode) || s.search.statesPerNode < 1) return fail('invalid-states-per-node', 'search.statesPerNode must be an integer >= 1.');
  if (!Number.isInteger(s.search.alternativeSequenceCount) || s.search.alternativeSequenceCount < 0) {
    return fail('invalid-alternative-sequence-count', 'search.alternativeSequenceCount must be an integer >= 0.');
  }
  const tol = s.search.floatingPointTieTolerance;
  if (!Number.isFinite(tol) || tol < 0) return fail('invalid-tie-tolerance', 'search.floatingPointTieTolerance must be finite and >= 0.');
  return null;
}

/** Runs of consecutive nodes with one known identity; an unknown one ends a run. */
export function resolvedSectionsOf(nodes: readonly ResolvedNode[]): ResolvedRoadSection[] {
  const out: ResolvedRoadSection[] = [];
  let current: ResolvedRoadSection | null = null;
  for (const node of nodes) {
    if (node.roadNumber === null || node.roadSection === null) {
      current = null;
      continue;
    }
    if (current && current.roadNumber === node.roadNumber && current.roadSection === node.roadSection) {
      current.routeStartMeters = Math.min(current.routeStartMeters, node.routeStartMeters);
      current.routeEndMeters = Math.max(current.routeEndMeters, node.routeEndMeters);
      if (!current.sourceSegmentIds.includes(node.sourceId)) current.sourceSegmentIds.push(node.sourceId);
    } else {
      current = { roadNumber: node.roadNumber, roadSection: node.roadSection, routeStartMeters: node.routeStartMeters, routeEndMeters: node.routeEndMeters, sourceSegmentIds: [node.sourceId] };
      out.push(current);
    }
  }
  return out;
}

export function unionLength(intervals: readonly (readonly [number, number])[]): number {
  const sorted = [...intervals].sort((a, b) => a[0] - b[0]);
  let total = 0;
  let end = -Infinity;
  for (const [s, e] of sorted) {
    if (e <= end) continue;
    total += e - Math.max(s, end);
    end = e;
  }
  return total;
}
