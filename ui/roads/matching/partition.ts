// Turning the chosen sequence into a gap-free, overlap-free partition of the route.
import type { SequenceResult } from './sequence-resolver';
import { checkPartition, type PartitionInterval, type PartitionTotals } from './partition-check';
import type { NormalizationSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';

export type { PartitionInterval };

export interface PartitionResult extends PartitionTotals {
  readonly status: StageStatus;
  readonly routeDistanceMeters: number;
  readonly intervals: readonly PartitionInterval[];
  readonly diagnostics: {
    readonly inputSequenceResolverStatus: string;
    readonly inputNodeCount: number;
    readonly normalizedIntervalCount: number;
    readonly matchedIntervalCount: number;
    readonly unresolvedIntervalCount: number;
    readonly unmatchedIntervalCount: number;
    readonly conflictingIdentityCount: number;
    readonly boundaryNormalizationCount: number;
    readonly issues: readonly StageIssue[];
  };
}

const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

export class RoutePartitionNormalizer {
  constructor(private readonly settings: NormalizationSettings) {}

  normalize(routeDistanceMeters: number, sequence: SequenceResult): PartitionResult {
    const route = routeDistanceMeters;
    const tol = this.settings.boundaryToleranceMeters;
    const upstream = sequence.status as string;
    const nodes = sequence.bestSequence?.nodes ?? [];
    const counts = { conflicts: 0, normalizations: 0 };
    const build = (status: StageStatus, intervals: PartitionInterval[], issues: StageIssue[]): PartitionResult => {
      const total = (c: PartitionInterval['classification']) => intervals.filter((i) => i.classification === c).reduce((n, i) => n + i.lengthMeters, 0);
      const matched = total('matched-domain');
      const unresolved = total('unresolved-domain');
      const unmatched = total('unmatched');
      const ratio = (m: number) => (route > 0 && Number.isFinite(route) ? clamp01(m / route) : 0);
      const count = (c: PartitionInterval['classification']) => intervals.filter((i) => i.classification === c).length;
      return {
        status,
        routeDistanceMeters: route,
        intervals,
        matchedDistanceMeters: matched,
        unresolvedDomainDistanceMeters: unresolved,
        unmatchedDistanceMeters: unmatched,
        geometryMatchedDistanceMeters: matched + unresolved,
        domainCoverageRatio: ratio(matched),
        geometryCoverageRatio: ratio(matched + unresolved),
        unresolvedDomainRatio: ratio(unresolved),
        unmatchedRatio: ratio(unmatched),
        diagnostics: {
          inputSequenceResolverStatus: upstream,
          inputNodeCount: nodes.length,
          normalizedIntervalCount: intervals.length,
          matchedIntervalCount: count('matched-domain'),
          unresolvedIntervalCount: count('unresolved-domain'),
          unmatchedIntervalCount: count('unmatched'),
          conflictingIdentityCount: counts.conflicts,
          boundaryNormalizationCount: counts.normalizations,
          issues,
        },
      };
    };
    const fail = (code: string, message: string) => build('failed', [], [issue(code, 'error', message)]);
    if (!Number.isFinite(tol) || tol < 0) return fail('invalid-boundary-tolerance', 'boundaryToleranceMeters must be finite and >= 0.');
    if (!Number.isFinite(route) || route <= 0) return fail('invalid-route-distance', 'routeDistanceMeters must be finite and greater than zero.');
    if (!['complete', 'partial', 'failed'].includes(upstream)) return fail('invalid-upstream-status', `Unrecognized WP6 status "${upstream}".`);
    if (upstream === 'failed') return fail('upstream-sequence-resolver-failed', 'WP6 sequence resolution failed; WP7 cannot normalize a route from it.');
    if (!sequence.bestSequence) {
      if (upstream !== 'complete') return fail('no-usable-sequence', 'WP6 status was not "complete" and no bestSequence is available to normalize.');
      const whole: PartitionInterval = { classification: 'unmatched', routeStartMeters: 0, routeEndMeters: route, lengthMeters: route, sourceSegmentIds: [] };
      return build('complete', [whole], [issue('no-sequence', 'info', 'WP6 completed with bestSequence null; there is no selected sequence to normalize.')]);
    }
    for (const n of nodes) {
      const s = n.routeStartMeters;
      const e = n.routeEndMeters;
      if (!Number.isFinite(s) || !Number.isFinite(e) || e < s || s < -tol || e > route + tol) {
        return fail('invalid-node-window', `Selected node "${n.nodeId}" has an invalid start/end relative to routeDistanceMeters.`);
      }
    }
    const clamp = (v: number) => Math.min(route, Math.max(0, v));
    const raw = [...new Set([0, route, ...nodes.flatMap((n) => [clamp(n.routeStartMeters), clamp(n.routeEndMeters)])])].sort((a, b) => a - b);
    // Snap values within the tolerance of the last breakpoint onto it; the route's ends win.
    const breakpoints: number[] = [];
    const mapped = new Map<number, number>();
    for (const value of raw) {
      const last = breakpoints[breakpoints.length - 1];
      if (last === undefined) {
        breakpoints.push(value);
        mapped.set(value, value);
      } else if (value - last <= tol) {
        counts.normalizations += 1;
        if (value === 0 || value === route) {
          breakpoints[breakpoints.length - 1] = value;
          for (const [k, v] of mapped) if (v === last) mapped.set(k, value);
        }
        mapped.set(value, breakpoints[breakpoints.length - 1]!);
      } else {
        breakpoints.push(value);
        mapped.set(value, value);
      }
    }
    const snapped = nodes.map((n) => ({ node: n, s: mapped.get(clamp(n.routeStartMeters))!, e: mapped.get(clamp(n.routeEndMeters))! }));
    const issues: StageIssue[] = [];
    const atomic: PartitionInterval[] = [];
    for (let i = 0; i + 1 < breakpoints.length; i += 1) {
      const a = breakpoints[i]!;
      const b = breakpoints[i + 1]!;
      if (!(b > a)) continue;
      const inside = snapped.filter((x) => x.s <= a && x.e >= b);
      const ids = [...new Set(inside.map((x) => x.node.sourceId))];
      const identities = new Map<string, { roadNumber: string; roadSection: string }>();
      for (const { node } of inside) {
        if (node.roadNumber !== null && node.roadSection !== null) identities.set(`${node.roadNumber}\u0000${node.roadSection}`, { roadNumber: node.roadNumber, roadSection: node.roadSection });
      }
      const base = { routeStartMeters: a, routeEndMeters: b, lengthMeters: b - a, sourceSegmentIds: ids };
      if (inside.length === 0) atomic.push({ ...base, classification: 'unmatched' });
      else if (identities.size === 1) atomic.push({ ...base, classification: 'matched-domain', ...[...identities.values()][0]! });
      else {
        if (identities.size > 1) {
          counts.conflicts += 1;
          issues.push(issue('conflicting-domain-identity', 'warning', 'Multiple distinct non-null domain identities cover the same atomic route interval; classified unresolved-domain.', { routeWindowStartMeters: a, routeWindowEndMeters: b }));
        }
        atomic.push({ ...base, classification: 'unresolved-domain' });
      }
    }
    const merged: PartitionInterval[] = [];
    for (const interval of atomic) {
      const last = merged[merged.length - 1];
      const same = last && last.classification === interval.classification && last.roadNumber === interval.roadNumber && last.roadSection === interval.roadSection;
      if (last && same) {
        merged[merged.length - 1] = {
          ...last,
          routeEndMeters: interval.routeEndMeters,
          lengthMeters: interval.routeEndMeters - last.routeStartMeters,
          sourceSegmentIds: [...new Set([...last.sourceSegmentIds, ...interval.sourceSegmentIds])],
        };
      } else merged.push(interval);
    }
    const intervals = merged.filter((i) => i.lengthMeters > 0);
    const result = build(upstream === 'complete' ? 'complete' : 'partial', intervals, issues);
    const problems = checkPartition(intervals, route, result, tol);
    if (problems.length) return build('failed', [], [...issues, ...problems]);
    return result;
  }
}
