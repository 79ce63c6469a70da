// The checks a route partition must pass before anyone reads it.
import { issue, type StageIssue } from './stage';

export interface PartitionInterval {
  readonly classification: 'matched-domain' | 'unresolved-domain' | 'unmatched';
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly lengthMeters: number;
  readonly roadNumber?: string;
  readonly roadSection?: string;
  readonly sourceSegmentIds: readonly string[];
}

export interface PartitionTotals {
  readonly matchedDistanceMeters: number;
  readonly unresolvedDomainDistanceMeters: number;
  readonly unmatchedDistanceMeters: number;
  readonly geometryMatchedDistanceMeters: number;
  readonly domainCoverageRatio: number;
  readonly geometryCoverageRatio: number;
  readonly unresolvedDomainRatio: number;
  readonly unmatchedRatio: number;
}

export function checkPartition(intervals: readonly PartitionInterval[], route: number, totals: PartitionTotals, boundaryTolerance: number): StageIssue[] {
  const tol = Math.max(boundaryTolerance, 1e-6);
  const ratioTol = 1e-9;
  const out: StageIssue[] = [];
  const err = (code: string, message: string) => out.push(issue(code, 'error', message));
  if (intervals.length === 0) {
    err('empty-partition', 'A valid route partition must contain at least one interval.');
    return out;
  }
  let boundaryError = false;
  let previousEnd: number | null = null;
  for (const i of intervals) {
    if (!Number.isFinite(i.routeStartMeters) || !Number.isFinite(i.routeEndMeters)) {
      err('non-finite-boundary', 'Interval boundaries must be finite.');
      boundaryError = true;
      continue;
    }
    if (!(i.routeEndMeters - i.routeStartMeters > 0)) {
      err('non-positive-length', 'Every partition interval must have a strictly positive length.');
      boundaryError = true;
    }
    if (previousEnd !== null && i.routeStartMeters !== previousEnd) {
      err('partition-overlap-or-hole', `Interval starting at ${i.routeStartMeters} does not exactly abut the previous interval's end (${previousEnd}) — partition must have no overlaps or holes.`);
      boundaryError = true;
    }
    previousEnd = i.routeEndMeters;
  }
  const first = intervals[0]!.routeStartMeters;
  const last = intervals[intervals.length - 1]!.routeEndMeters;
  if (!boundaryError && first !== 0) err('does-not-start-at-zero', 'Partition must start at route position 0.');
  if (!boundaryError && last !== route) err('does-not-end-at-route-distance', `Partition must end exactly at routeDistanceMeters (${route}), got ${last}.`);
  const sum = intervals.reduce((n, i) => n + i.lengthMeters, 0);
  if (Math.abs(sum - route) > tol) err('distance-conservation-failed', `Sum of interval lengths (${sum}) must equal routeDistanceMeters (${route}) within tolerance.`);
  const t = totals;
  if (Math.abs(t.matchedDistanceMeters + t.unresolvedDomainDistanceMeters + t.unmatchedDistanceMeters - route) > tol) {
    err('distance-conservation-failed', 'matchedDistanceMeters + unresolvedDomainDistanceMeters + unmatchedDistanceMeters must equal routeDistanceMeters.');
  }
  if (Math.abs(t.geometryMatchedDistanceMeters - t.matchedDistanceMeters - t.unresolvedDomainDistanceMeters) > tol) {
    err('distance-conservation-failed', 'geometryMatchedDistanceMeters must equal matchedDistanceMeters + unresolvedDomainDistanceMeters.');
  }
  for (const name of ['domainCoverageRatio', 'geometryCoverageRatio', 'unresolvedDomainRatio', 'unmatchedRatio'] as const) {
    const v = t[name];
    if (!Number.isFinite(v) || v < 0 || v > 1) err('ratio-out-of-range', `${name} must be finite and within [0, 1], got ${v}.`);
  }
  if (Math.abs(t.domainCoverageRatio + t.unresolvedDomainRatio + t.unmatchedRatio - 1) > ratioTol) {
    err('ratio-conservation-failed', 'domainCoverageRatio + unresolvedDomainRatio + unmatchedRatio must be ~= 1.');
  }
  if (Math.abs(t.geometryCoverageRatio - t.domainCoverageRatio - t.unresolvedDomainRatio) > ratioTol) {
    err('ratio-conservation-failed', 'geometryCoverageRatio must be ~= domainCoverageRatio + unresolvedDomainRatio.');
  }
  if (!(0 <= t.domainCoverageRatio && t.domainCoverageRatio <= t.geometryCoverageRatio + ratioTol && t.geometryCoverageRatio <= 1)) {
    err('ratio-conservation-failed', 'Must hold: 0 <= domainCoverageRatio <= geometryCoverageRatio <= 1.');
  }
  return out;
}
