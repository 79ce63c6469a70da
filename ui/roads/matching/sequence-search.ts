// The beam search over scored windows: every node may start a path or extend
// any kept state; each node keeps its best states. States share their past
// through parent links, and a candidate is measured before it is built, so a
// node costs one pass over the kept states.
import { curve, weightedMean3 } from './score-functions';
import type { SequenceSettings } from './settings';

export interface SequenceNode {
  readonly nodeId: string;
  readonly sourceId: string;
  readonly routeWindowStartMeters: number;
  readonly routeWindowEndMeters: number;
  readonly totalScore: number;
  readonly classification: string;
  readonly roadNumber: string | null;
  readonly roadSection: string | null;
}

export interface Transition {
  readonly fromNodeId: string;
  readonly toNodeId: string;
  readonly gapMeters: number;
  readonly overlapMeters: number;
  readonly backtrackMeters: number;
  readonly transitionScore: number;
}

export interface SearchState {
  readonly parent: SearchState | null;
  readonly node: number;
  readonly nodeCount: number;
  readonly frontierMeters: number;
  /** The union of covered windows: sorted, merged [start, end, start, end, …]. */
  readonly covered: Float64Array;
  readonly coveredMeters: number;
  readonly totalGapMeters: number;
  readonly totalOverlapMeters: number;
  readonly totalBacktrackMeters: number;
  readonly candidateScoreSum: number;
  readonly transitionScoreSum: number;
  readonly transitionCount: number;
  readonly transition: { gap: number; overlap: number; backtrack: number; score: number };
  readonly objective: number;
}

/** Length of [s, e] inside a sorted merged union. */
function insideUnion(covered: Float64Array, s: number, e: number): number {
  let lo = 0;
  let hi = covered.length / 2;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (covered[2 * mid + 1]! <= s) lo = mid + 1;
    else hi = mid;
  }
  let total = 0;
  for (let i = lo; i < covered.length / 2 && covered[2 * i]! < e; i += 1) {
    total += Math.max(0, Math.min(e, covered[2 * i + 1]!) - Math.max(s, covered[2 * i]!));
  }
  return total;
}

function addToUnion(covered: Float64Array, s: number, e: number): Float64Array {
  const out: number[] = [];
  let ns = s;
  let ne = e;
  let placed = false;
  for (let i = 0; i < covered.length; i += 2) {
    const a = covered[i]!;
    const b = covered[i + 1]!;
    if (b < ns) out.push(a, b);
    else if (a > ne) {
      if (!placed) { out.push(ns, ne); placed = true; }
      out.push(a, b);
    } else {
      ns = Math.min(ns, a);
      ne = Math.max(ne, b);
    }
  }
  if (!placed) out.push(ns, ne);
  return Float64Array.from(out);
}

export class SequenceSearch {
  constructor(private readonly settings: SequenceSettings, private readonly routeDistanceMeters: number, private readonly nodes: readonly SequenceNode[]) {}

  transitionScore(gap: number, overlap: number, backtrack: number): number {
    const t = this.settings.transition;
    const w = this.settings.transitionWeights;
    return weightedMean3(curve(gap, t.gapCurve), w.gap, curve(overlap, t.overlapCurve), w.overlap, curve(backtrack, t.backtrackCurve), w.backtrack);
  }

  objective(scoreSum: number, count: number, transitionSum: number, transitions: number, coveredMeters: number): number {
    const q = this.settings.quality;
    const coverage = Math.min(1, Math.max(0, coveredMeters / this.routeDistanceMeters));
    return weightedMean3(count ? scoreSum / count : 0, q.candidateQuality, transitions ? transitionSum / transitions : 0, q.transitionQuality, coverage, q.routeCoverage);
  }

  /** The step to a window [s, e] from a frontier; a window ending at or behind it is charged its overlap too. */
  step(state: SearchState | null, s: number, e: number): { gap: number; overlap: number; backtrack: number } {
    const frontier = state?.frontierMeters ?? 0;
    const covered = state?.covered ?? new Float64Array(0);
    if (e <= frontier && state) return { gap: 0, overlap: insideUnion(covered, s, e), backtrack: frontier - e };
    if (s >= frontier) return { gap: s - frontier, overlap: 0, backtrack: 0 };
    return { gap: 0, overlap: insideUnion(covered, s, e), backtrack: 0 };
  }

  extend(state: SearchState | null, nodeIndex: number): SearchState {
    const node = this.nodes[nodeIndex]!;
    const s = node.routeWindowStartMeters;
    const e = node.routeWindowEndMeters;
    const { gap, overlap, backtrack } = this.step(state, s, e);
    const score = this.transitionScore(gap, overlap, backtrack);
    const covered = addToUnion(state?.covered ?? new Float64Array(0), s, e);
    const coveredMeters = (state?.coveredMeters ?? 0) + (e - s) - insideUnion(state?.covered ?? new Float64Array(0), s, e);
    const candidateScoreSum = (state?.candidateScoreSum ?? 0) + node.totalScore;
    const nodeCount = (state?.nodeCount ?? 0) + 1;
    const transitionScoreSum = (state?.transitionScoreSum ?? 0) + score;
    const transitionCount = (state?.transitionCount ?? 0) + 1;
    return {
      parent: state,
      node: nodeIndex,
      nodeCount,
      frontierMeters: Math.max(state?.frontierMeters ?? 0, e),
      covered,
      coveredMeters,
      totalGapMeters: (state?.totalGapMeters ?? 0) + gap,
      totalOverlapMeters: (state?.totalOverlapMeters ?? 0) + overlap,
      totalBacktrackMeters: (state?.totalBacktrackMeters ?? 0) + backtrack,
      candidateScoreSum,
      transitionScoreSum,
      transitionCount,
      transition: { gap, overlap, backtrack, score },
      objective: this.objective(candidateScoreSum, nodeCount, transitionScoreSum, transitionCount, coveredMeters),
    };
  }

  /** Every kept state, node by node. */
  run(): { states: SearchState[]; pruned: number } {
    const keep = this.settings.search.statesPerNode;
    const tol = this.settings.search.floatingPointTieTolerance;
    const states: SearchState[] = [];
    let pruned = 0;
    for (let n = 0; n < this.nodes.length; n += 1) {
      const node = this.nodes[n]!;
      const s = node.routeWindowStartMeters;
      const e = node.routeWindowEndMeters;
      const path = (c: Candidate) => [...indicesOf(c.parent), n].join(',');
      const better = (a: Candidate, b: Candidate): number =>
        (Math.abs(a.objective - b.objective) > tol ? b.objective - a.objective : 0) ||
        a.gap - b.gap || a.backtrack - b.backtrack || a.overlap - b.overlap || a.count - b.count ||
        (path(a) < path(b) ? -1 : path(a) > path(b) ? 1 : 0);
      // Only the best few are kept: measure every candidate, build the kept ones.
      const top: Candidate[] = [];
      let considered = 0;
      const consider = (parent: SearchState | null) => {
        considered += 1;
        // The step from the parent's frontier, as in `step`, without building records.
        const frontier = parent ? parent.frontierMeters : 0;
        let gap = 0;
        let overlap = 0;
        let backtrack = 0;
        let inside = 0;
        if (parent && s < frontier) inside = insideUnion(parent.covered, s, e);
        if (parent && e <= frontier) {
          overlap = inside;
          backtrack = frontier - e;
        } else if (s >= frontier) gap = s - frontier;
        else overlap = inside;
        const t = this.transitionScore(gap, overlap, backtrack);
        const count = (parent ? parent.nodeCount : 0) + 1;
        const objective = this.objective(
          (parent ? parent.candidateScoreSum : 0) + node.totalScore,
          count,
          (parent ? parent.transitionScoreSum : 0) + t,
          (parent ? parent.transitionCount : 0) + 1,
          (parent ? parent.coveredMeters : 0) + (e - s) - inside,
        );
        const worst = top.length === keep ? top[keep - 1]! : null;
        // Clearly worse than the last kept one: no record needed.
        if (worst && worst.objective - objective > tol) return;
        const c: Candidate = {
          parent,
          objective,
          gap: (parent ? parent.totalGapMeters : 0) + gap,
          backtrack: (parent ? parent.totalBacktrackMeters : 0) + backtrack,
          overlap: (parent ? parent.totalOverlapMeters : 0) + overlap,
          count,
        };
        if (worst && better(c, worst) >= 0) return;
        let at = top.length;
        while (at > 0 && better(c, top[at - 1]!) < 0) at -= 1;
        top.splice(at, 0, c);
        if (top.length > keep) top.pop();
      };
      consider(null);
      const before = states.length;
      for (let i = 0; i < before; i += 1) consider(states[i]!);
      pruned += considered - top.length;
      for (const c of top) states.push(this.extend(c.parent, n));
    }
    return { states, pruned };
  }
}

interface Candidate {
  readonly parent: SearchState | null;
  readonly objective: number;
  readonly gap: number;
  readonly backtrack: number;
  readonly overlap: number;
  readonly count: number;
}

export function indicesOf(state: SearchState | null): number[] {
  const out: number[] = [];
  for (let s = state; s; s = s.parent) out.push(s.node);
  return out.reverse();
}
