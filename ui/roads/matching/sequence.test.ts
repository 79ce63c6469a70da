import { describe, expect, it } from 'vitest';
import { RoutePartitionNormalizer } from './partition';
import type { Classification, ScoringResult } from './scoring';
import { RoadSequenceResolver } from './sequence-resolver';
import { DEFAULT_MATCHING_CONFIGURATION as C } from './settings';

type Win = [sourceId: string, start: number, end: number, score?: number];
const classOf = (s: number): Classification => (s >= 0.8 ? 'strong' : s >= 0.6 ? 'possible' : s >= 0.4 ? 'weak' : 'rejected');

function scoring(windows: Win[], status: ScoringResult['status'] = 'complete'): ScoringResult {
  const ids = [...new Set(windows.map((w) => w[0]))];
  return {
    status,
    candidateOutcomes: ids.map((sourceId) => ({
      sourceId,
      status: 'complete',
      issues: [],
      windows: windows
        .filter((w) => w[0] === sourceId)
        .map(([id, s, e, score = 0.95]) => ({
          status: 'scored',
          measurement: {} as never,
          score: { sourceId: id, routeWindowStartMeters: s, routeWindowEndMeters: e, totalScore: score, classification: classOf(score), components: {} as never },
        })),
    })),
    diagnostics: {} as never,
  };
}

const IDS: Record<string, [string, string] | undefined> = { a: ['1', 'a0'], b: ['1', 'a1'], far: ['939', 'a0'], unknown: undefined };
const lookup = (id: string) => (IDS[id] ? { roadNumber: IDS[id]![0], roadSection: IDS[id]![1] } : undefined);

function run(route: number, windows: Win[], status: ScoringResult['status'] = 'complete') {
  const sequence = new RoadSequenceResolver(C.sequenceResolver).resolve(route, scoring(windows, status), lookup);
  const partition = new RoutePartitionNormalizer(C.normalization).normalize(route, sequence);
  const intervals = partition.intervals.map((i) => [i.classification, i.routeStartMeters, i.routeEndMeters, i.roadSection ?? null]);
  return { sequence, partition, intervals };
}

describe('sequence resolution and partition', () => {
  it.each([
    ['two windows of one section back to back', [['a', 0, 10_000], ['a', 10_000, 20_000]], [['matched-domain', 0, 20_000, 'a0']]],
    ['one window inside the route', [['a', 2_000, 18_000]], [['unmatched', 0, 2_000, null], ['matched-domain', 2_000, 18_000, 'a0'], ['unmatched', 18_000, 20_000, null]]],
    ['bounds 30 m from the ends', [['a', 30, 19_970]], [['matched-domain', 0, 20_000, 'a0']]],
    ['two sections overlapping on 5–6 km', [['a', 0, 6_000], ['b', 5_000, 20_000]], [['matched-domain', 0, 5_000, 'a0'], ['unresolved-domain', 5_000, 6_000, null], ['matched-domain', 6_000, 20_000, 'a1']]],
    ['a segment without identity', [['a', 0, 10_000], ['unknown', 10_000, 20_000]], [['matched-domain', 0, 10_000, 'a0'], ['unresolved-domain', 10_000, 20_000, null]]],
  ] as [string, Win[], unknown[]][])('%s', (_, windows, intervals) => {
    expect(run(20_000, windows).intervals).toEqual(intervals);
  });

  it('reports the gaps, ratios and warnings of those cases', () => {
    const whole = run(20_000, [['a', 0, 10_000], ['a', 10_000, 20_000]]);
    expect(whole.sequence.bestSequence).toMatchObject({ totalGapMeters: 0, nodes: [{}, {}] });
    expect(whole.partition).toMatchObject({ status: 'complete', domainCoverageRatio: 1, geometryCoverageRatio: 1, unresolvedDomainRatio: 0, unmatchedRatio: 0 });

    const inside = run(20_000, [['a', 2_000, 18_000]]).sequence.bestSequence!;
    expect(inside.transitions.map((t) => [t.fromNodeId, t.toNodeId, t.gapMeters])).toEqual([
      ['START', 'a::2000.000::18000.000', 2_000],
      ['a::2000.000::18000.000', 'END', 2_000],
    ]);

    const conflict = run(20_000, [['a', 0, 6_000], ['b', 5_000, 20_000]]).partition;
    expect(conflict.diagnostics.issues).toEqual([expect.objectContaining({ code: 'conflicting-domain-identity', routeWindowStartMeters: 5_000, routeWindowEndMeters: 6_000 })]);
    expect(conflict.diagnostics.conflictingIdentityCount).toBe(1);

    const unknown = run(20_000, [['a', 0, 10_000], ['unknown', 10_000, 20_000]]);
    expect(unknown.sequence.status).toBe('partial');
    expect(unknown.sequence.diagnostics.issues.map((i) => i.code)).toEqual(['unresolved-domain-coverage']);
    expect(unknown.partition.status).toBe('partial');
  });

  it('gives one unmatched interval and "complete" without any scored window', () => {
    const { sequence, partition, intervals } = run(20_000, []);
    expect(sequence.diagnostics.issues.map((i) => i.code)).toEqual(['no-sequence']);
    expect(partition.status).toBe('complete');
    expect(partition.unmatchedRatio).toBe(1);
    expect(intervals).toEqual([['unmatched', 0, 20_000, null]]);
    expect(run(20_000, [], 'partial').partition.diagnostics.issues.map((i) => i.code)).toEqual(['upstream-sequence-resolver-failed']);
  });

  it('takes no rejected or barely scored window as a node, so a far road never wins over the one driven', () => {
    // A road 5 km away scores 0.4 on orientation and heading alone; the driven road covers half the route.
    const { sequence, intervals } = run(20_000, [['a', 0, 10_000, 0.92], ['far', 0, 20_000, 0.4], ['far', 10_000, 20_000, 0.35]]);
    expect(sequence.bestSequence!.nodes.map((n) => n.sourceId)).toEqual(['a']);
    expect(intervals).toEqual([['matched-domain', 0, 10_000, 'a0'], ['unmatched', 10_000, 20_000, null]]);
  });

  it('charges the overlap of a window that ends at the frontier', () => {
    const { sequence } = run(20_000, [['a', 0, 20_000], ['b', 5_000, 20_000, 0.99]]);
    // Without the charge, adding b would cost nothing and split the route into a conflict.
    expect(sequence.bestSequence!.nodes.map((n) => n.sourceId)).toEqual(['a']);
  });

  it('offers distinct alternatives with their score margin', () => {
    const { sequence } = run(20_000, [['a', 0, 20_000, 0.95], ['b', 0, 20_000, 0.85]]);
    expect(sequence.resolvedRoadSections).toEqual([{ roadNumber: '1', roadSection: 'a0', routeStartMeters: 0, routeEndMeters: 20_000, sourceSegmentIds: ['a'] }]);
    expect(sequence.alternatives[0]!.sequence.nodes.map((n) => n.sourceId)).toEqual(['b']);
    expect(sequence.scoreEvidence.scoreMargin).toBeCloseTo(sequence.scoreEvidence.bestScore! - sequence.scoreEvidence.secondBestScore!, 12);
  });

  it.each([
    [[['a', -5, 10_000]], 'invalid-node-window'],
    [[['a', 0, 10_000, 1.5]], 'invalid-node-score'],
  ] as [Win[], string][])('fails on a bad window %j', (windows, code) => {
    const { sequence, partition } = run(20_000, windows);
    expect(sequence.status).toBe('failed');
    expect(sequence.diagnostics.issues[0]!.code).toBe(code);
    expect(partition.intervals).toEqual([]);
  });
});
