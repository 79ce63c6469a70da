// Choosing the most plausible sequence of scored windows along the route.
import type { ScoringResult } from './scoring';
import { indicesOf, SequenceSearch, type SearchState, type SequenceNode, type Transition } from './sequence-search';
import type { SequenceSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';
import { resolvedSectionsOf, unionLength, validateSequenceSettings, type ResolvedNode, type ResolvedRoadSection, type ResolvedSequence } from './sequence-parts';

export type { ResolvedRoadSection, ResolvedSequence, SequenceNode, Transition };

export type DomainIdentityLookup = (sourceId: string) => { roadNumber: unknown; roadSection: unknown } | undefined;

export interface SequenceResult {
  readonly status: StageStatus;
  readonly bestSequence: ResolvedSequence | null;
  readonly resolvedRoadSections: readonly ResolvedRoadSection[];
  readonly alternatives: readonly { rank: number; sequence: ResolvedSequence; scoreDeltaFromBest: number }[];
  readonly scoreEvidence: { bestScore: number | null; secondBestScore: number | null; scoreMargin: number | null };
  readonly diagnostics: Record<string, unknown> & { readonly issues: readonly StageIssue[]; readonly upstreamScoringStatus: StageStatus };
}

const CLASSES = ['strong', 'possible', 'weak', 'rejected'];

interface Closed {
  readonly state: SearchState;
  readonly totalScore: number;
  readonly coverage: number;
  readonly gap: number;
  readonly backtrack: number;
}

const sectionKey = (sections: readonly ResolvedRoadSection[]) => sections.map((r) => `${r.roadNumber}|${r.roadSection}`).join('>>');

const resolvedNode = (n: SequenceNode): ResolvedNode => ({
  nodeId: n.nodeId, sourceId: n.sourceId, roadNumber: n.roadNumber, roadSection: n.roadSection,
  routeStartMeters: n.routeWindowStartMeters, routeEndMeters: n.routeWindowEndMeters, localScore: n.totalScore,
});

export class RoadSequenceResolver {
  constructor(private readonly settings: SequenceSettings) {}

  resolve(routeDistanceMeters: number, scoring: ScoringResult, lookup: DomainIdentityLookup): SequenceResult {
    const upstream = scoring.status;
    const counts = { inputCandidateCount: scoring.candidateOutcomes.length, inputScoredWindowCount: 0, deduplicatedNodeCount: 0, duplicateNodeCount: 0 };
    const fail = (problem: StageIssue): SequenceResult => this.empty('failed', upstream, counts, [problem]);
    const invalid = validateSequenceSettings(this.settings);
    if (invalid) return fail(invalid);
    if (!Number.isFinite(routeDistanceMeters) || routeDistanceMeters <= 0) {
      return fail(issue('invalid-route-distance', 'error', 'routeDistanceMeters must be finite and greater than zero.'));
    }
    const raw: SequenceNode[] = [];
    for (const candidate of scoring.candidateOutcomes) {
      for (const window of candidate.windows) {
        if (window.status !== 'scored') continue;
        counts.inputScoredWindowCount += 1;
        const w = window.score;
        const id = w.sourceId;
        const s = w.routeWindowStartMeters;
        const e = w.routeWindowEndMeters;
        if (!Number.isFinite(s) || !Number.isFinite(e) || !(0 <= s && s <= e && e <= routeDistanceMeters)) {
          return fail(issue('invalid-node-window', 'error', `Scored window for sourceId "${id}" has an invalid start/end (must satisfy 0 <= start <= end <= routeDistanceMeters).`));
        }
        if (!Number.isFinite(w.totalScore) || w.totalScore < 0 || w.totalScore > 1) {
          return fail(issue('invalid-node-score', 'error', `Scored window for sourceId "${id}" has an invalid totalScore (must be finite in 0..1).`));
        }
        if (!CLASSES.includes(w.classification)) {
          return fail(issue('invalid-node-classification', 'error', `Scored window for sourceId "${id}" has an invalid classification "${w.classification}".`));
        }
        const identity = lookup(id);
        const roadNumber = identity?.roadNumber ?? null;
        const roadSection = identity?.roadSection ?? null;
        if ((roadNumber !== null && typeof roadNumber !== 'string') || (roadSection !== null && typeof roadSection !== 'string')) {
          return fail(issue('invalid-domain-identity', 'error', `Domain identity lookup for sourceId "${id}" returned a roadNumber/roadSection that is neither a string nor null.`));
        }
        // A rejected or barely scored window is no evidence of the road the route is on.
        if (w.classification === 'rejected' || w.totalScore < this.settings.search.minimumNodeScore) continue;
        raw.push({
          nodeId: `${id}::${s.toFixed(3)}::${e.toFixed(3)}`,
          sourceId: id,
          routeWindowStartMeters: s,
          routeWindowEndMeters: e,
          totalScore: w.totalScore,
          classification: w.classification,
          roadNumber,
          roadSection,
        });
      }
    }
    const byId = new Map<string, SequenceNode>();
    for (const node of raw) if (!byId.has(node.nodeId)) byId.set(node.nodeId, node);
    counts.deduplicatedNodeCount = byId.size;
    counts.duplicateNodeCount = raw.length - byId.size;
    const nodes = [...byId.values()].sort(
      (a, b) => a.routeWindowStartMeters - b.routeWindowStartMeters || a.routeWindowEndMeters - b.routeWindowEndMeters || (a.sourceId < b.sourceId ? -1 : a.sourceId > b.sourceId ? 1 : 0),
    );
    if (nodes.length === 0) {
      if (upstream === 'complete') {
        return this.empty('complete', upstream, counts, [issue('no-sequence', 'info', 'WP5 completed with zero scored candidate windows; there is no sequence to resolve.')]);
      }
      return this.empty('failed', upstream, counts, [issue('no-usable-scored-nodes', 'error', 'No usable scored WP5 windows were available to resolve a sequence.')]);
    }

    const search = new SequenceSearch(this.settings, routeDistanceMeters, nodes);
    const { states, pruned } = search.run();
    // Rank every closed state by its numbers; build only the sequences that are reported.
    const closed = states.map((state) => this.close(search, state, routeDistanceMeters));
    const tol = this.settings.search.floatingPointTieTolerance;
    const ids = new Map<Closed, string>();
    const idsOf = (c: Closed) => {
      let text = ids.get(c);
      if (text === undefined) ids.set(c, (text = indicesOf(c.state).map((i) => nodes[i]!.nodeId).join('|')));
      return text;
    };
    closed.sort(
      (a, b) =>
        (Math.abs(a.totalScore - b.totalScore) > tol ? b.totalScore - a.totalScore : 0) ||
        b.coverage - a.coverage || a.gap - b.gap || a.backtrack - b.backtrack ||
        a.state.totalOverlapMeters - b.state.totalOverlapMeters || a.state.nodeCount - b.state.nodeCount || (idsOf(a) < idsOf(b) ? -1 : idsOf(a) > idsOf(b) ? 1 : 0),
    );
    const best = this.complete(search, closed[0]!.state, nodes, routeDistanceMeters);
    const bestSections = resolvedSectionsOf(best.nodes);
    const distinct: ResolvedSequence[] = [best];
    const seen = new Set<string>([sectionKey(bestSections)]);
    for (const c of closed.slice(1)) {
      if (distinct.length > this.settings.search.alternativeSequenceCount) break;
      const key = sectionKey(resolvedSectionsOf(indicesOf(c.state).map((i) => resolvedNode(nodes[i]!))));
      if (seen.has(key)) continue;
      seen.add(key);
      distinct.push(this.complete(search, c.state, nodes, routeDistanceMeters));
    }
    const completed = closed;
    const second = distinct[1] ?? null;
    const sourceCoverage = unionLength(best.nodes.map((n) => [n.routeStartMeters, n.routeEndMeters]));
    const resolvedCoverage = unionLength(best.nodes.filter((n) => n.roadNumber !== null && n.roadSection !== null).map((n) => [n.routeStartMeters, n.routeEndMeters]));
    const unresolved = Math.max(0, sourceCoverage - resolvedCoverage);
    const issues: StageIssue[] = [];
    if (unresolved > 0) {
      issues.push(issue('unresolved-domain-coverage', 'warning', 'The best resolved source path includes route coverage with unresolved NRVEGUR/NRKAFLI identity.'));
    }
    const ratio = (m: number) => Math.min(1, Math.max(0, m / routeDistanceMeters));
    return {
      status: upstream === 'complete' && unresolved === 0 ? 'complete' : 'partial',
      bestSequence: best,
      resolvedRoadSections: bestSections,
      alternatives: distinct.slice(1).map((sequence, i) => ({ rank: i + 2, sequence, scoreDeltaFromBest: best.totalScore - sequence.totalScore })),
      scoreEvidence: { bestScore: best.totalScore, secondBestScore: second?.totalScore ?? null, scoreMargin: second ? best.totalScore - second.totalScore : null },
      diagnostics: {
        upstreamScoringStatus: upstream,
        ...counts,
        searchStateCount: states.length,
        prunedStateCount: pruned,
        bestPathNodeCount: best.nodes.length,
        sourceDistinctPathCount: completed.length,
        alternativeCount: Math.max(0, distinct.length - 1),
        sourcePathCoverageMeters: sourceCoverage,
        sourcePathCoverageRatio: ratio(sourceCoverage),
        resolvedDomainCoverageMeters: resolvedCoverage,
        resolvedDomainCoverageRatio: ratio(resolvedCoverage),
        unresolvedDomainCoverageMeters: unresolved,
        totalGapMeters: best.totalGapMeters,
        totalOverlapMeters: best.totalOverlapMeters,
        totalBacktrackMeters: best.totalBacktrackMeters,
        issues,
      },
    };
  }

  private close(search: SequenceSearch, state: SearchState, route: number): Closed {
    const gap = state.frontierMeters < route ? route - state.frontierMeters : 0;
    const backtrack = state.frontierMeters > route ? state.frontierMeters - route : 0;
    const endScore = search.transitionScore(gap, 0, backtrack);
    const coverage = Math.min(1, Math.max(0, state.coveredMeters / route));
    const q = this.settings.quality;
    const total =
      ((state.candidateScoreSum / state.nodeCount) * q.candidateQuality + ((state.transitionScoreSum + endScore) / (state.transitionCount + 1)) * q.transitionQuality + coverage * q.routeCoverage) /
      (q.candidateQuality + q.transitionQuality + q.routeCoverage);
    return { state, totalScore: Math.min(1, Math.max(0, total)), coverage, gap: state.totalGapMeters + gap, backtrack: state.totalBacktrackMeters + backtrack };
  }

  private complete(search: SequenceSearch, state: SearchState, nodes: readonly SequenceNode[], route: number): ResolvedSequence {
    const gap = state.frontierMeters < route ? route - state.frontierMeters : 0;
    const backtrack = state.frontierMeters > route ? state.frontierMeters - route : 0;
    const endScore = search.transitionScore(gap, 0, backtrack);
    const path: SearchState[] = [];
    for (let s: SearchState | null = state; s; s = s.parent) path.push(s);
    path.reverse();
    const transitions: Transition[] = path.map((s, i) => ({
      fromNodeId: i === 0 ? 'START' : nodes[path[i - 1]!.node]!.nodeId,
      toNodeId: nodes[s.node]!.nodeId,
      gapMeters: s.transition.gap,
      overlapMeters: s.transition.overlap,
      backtrackMeters: s.transition.backtrack,
      transitionScore: s.transition.score,
    }));
    transitions.push({ fromNodeId: nodes[state.node]!.nodeId, toNodeId: 'END', gapMeters: gap, overlapMeters: 0, backtrackMeters: backtrack, transitionScore: endScore });
    const candidateQuality = state.candidateScoreSum / state.nodeCount;
    const transitionQuality = (state.transitionScoreSum + endScore) / (state.transitionCount + 1);
    const routeCoverage = Math.min(1, Math.max(0, state.coveredMeters / route));
    const q = this.settings.quality;
    const total = (candidateQuality * q.candidateQuality + transitionQuality * q.transitionQuality + routeCoverage * q.routeCoverage) /
      (q.candidateQuality + q.transitionQuality + q.routeCoverage);
    return {
      nodes: indicesOf(state).map((i) => resolvedNode(nodes[i]!)),
      totalScore: Math.min(1, Math.max(0, total)),
      quality: { candidateQuality, transitionQuality, routeCoverage },
      routeCoverageRatio: routeCoverage,
      totalGapMeters: state.totalGapMeters + gap,
      totalOverlapMeters: state.totalOverlapMeters,
      totalBacktrackMeters: state.totalBacktrackMeters + backtrack,
      transitions,
    };
  }

  private empty(status: StageStatus, upstream: StageStatus, counts: Record<string, number>, issues: StageIssue[]): SequenceResult {
    return {
      status,
      bestSequence: null,
      resolvedRoadSections: [],
      alternatives: [],
      scoreEvidence: { bestScore: null, secondBestScore: null, scoreMargin: null },
      diagnostics: {
        upstreamScoringStatus: upstream, ...counts, searchStateCount: 0, prunedStateCount: 0, bestPathNodeCount: 0, sourceDistinctPathCount: 0,
        alternativeCount: 0, sourcePathCoverageMeters: 0, sourcePathCoverageRatio: 0, resolvedDomainCoverageMeters: 0, resolvedDomainCoverageRatio: 0,
        unresolvedDomainCoverageMeters: 0, totalGapMeters: 0, totalOverlapMeters: 0, totalBacktrackMeters: 0, issues,
      },
    };
  }
}
