import { describe, expect, it } from 'vitest';
import { CorridorCandidateCollector } from './corridor';
import { CandidateGeometryMeasurer } from './measurement';
import { CandidateScorer } from './scoring';
import { DEFAULT_MATCHING_CONFIGURATION as C } from './settings';
import { alongParallel, segment, staticSource } from './test-support';
import { measureWindow, stretchContext } from './window-measure';

// A straight route along 64.0°N, 10 km eastwards.
const ROUTE = alongParallel(64, -20, 10_000, 100);

async function scoreOf(...roads: ReturnType<typeof segment>[]) {
  const corridor = await new CorridorCandidateCollector(staticSource(roads), C.corridor).computeCorridor(ROUTE);
  const measured = new CandidateGeometryMeasurer(C.measurement).measure(ROUTE, corridor);
  return new CandidateScorer(C.scoring).score(measured);
}

const windowOf = (result: Awaited<ReturnType<typeof scoreOf>>, id: string) => {
  const w = result.candidateOutcomes.find((o) => o.sourceId === id)!.windows[0]!;
  if (w.status !== 'scored') throw new Error('unscorable');
  return w.score;
};

describe('candidate scoring on a straight route', () => {
  it('scores a road on the route close to 1 in every component, "strong"', async () => {
    const score = windowOf(await scoreOf(segment(1, ROUTE)), 'objectid:1');
    for (const value of Object.values(score.components)) expect(value).toBeGreaterThan(0.97);
    expect(score.classification).toBe('strong');
  });

  it('scores a parallel road 50 m away "weak" with the distance at 1 − 40/65', async () => {
    const score = windowOf(await scoreOf(segment(2, alongParallel(64, -20, 10_000, 100, 50))), 'objectid:2');
    expect(score.components.distance).toBeCloseTo(1 - 40 / 65, 2);
    expect(score.components).toMatchObject({ coverage: 0, continuity: 0, orientation: 1 });
    expect(score.components.heading).toBeCloseTo(1, 5);
    expect(score.totalScore).toBeCloseTo(0.477, 2);
    expect(score.classification).toBe('weak');
  });

  it('scores a 1 km section on the route "strong" over its own stretch, not weak over the whole window', async () => {
    const score = windowOf(await scoreOf(segment(3, alongParallel(64, -19.95, 1000, 100))), 'objectid:3');
    expect(score.routeWindowEndMeters - score.routeWindowStartMeters).toBeLessThan(1100);
    expect(score.components.coverage).toBeGreaterThan(0.95);
    expect(score.components.continuity).toBeGreaterThan(0.95);
    expect(score.classification).toBe('strong');
  });

  it('reads a road driven against its drawing direction as "reverse" with a full heading score', async () => {
    const result = await scoreOf(segment(4, [...ROUTE].reverse()));
    const m = result.candidateOutcomes[0]!.windows[0]!.measurement;
    expect(m.orientation).toMatchObject({ orientation: 'reverse', reverseDirectionRatio: 1 });
    expect(windowOf(result, 'objectid:4').components.heading).toBeCloseTo(1, 5);
  });

  it('gives a stretch under 25 m two samples and one heading sample; one of length 0 is unscorable', () => {
    const road = [new Float64Array([-100, 0, 100, 0])];
    const short = measureWindow('objectid:5', stretchContext(0, 20, new Float64Array([0, 0, 20, 0])), road, C.measurement);
    expect(short.heading.sampleCount).toBe(1);
    const none = measureWindow('objectid:5', stretchContext(0, 0, new Float64Array([5, 0, 5, 0])), road, C.measurement);
    expect(none.routeToCandidateDistance.sampleCount).toBe(1);
    const scored = new CandidateScorer(C.scoring).score({
      status: 'complete',
      candidateOutcomes: [{ sourceId: 'objectid:5', status: 'complete', measurements: [short, none], issues: [] }],
      diagnostics: {} as never,
    });
    expect(scored.candidateOutcomes[0]!.status).toBe('partial');
    const [first, second] = scored.candidateOutcomes[0]!.windows;
    expect(first!.status).toBe('scored');
    expect(second!.status === 'unscorable' && second!.issues.map((i) => i.code)).toEqual(['heading-zero-sample-count']);
    expect(scored.status).toBe('partial');
  });

  it('fails without scoring when the measurement failed, and reports bad settings', () => {
    const failed = { status: 'failed' as const, candidateOutcomes: [], diagnostics: {} as never };
    expect(new CandidateScorer(C.scoring).score(failed).diagnostics.issues[0]!.code).toBe('upstream-measurement-failed');
    const bad = { ...C.scoring, classificationThresholds: { strongAtOrAbove: 0.5, possibleAtOrAbove: 0.6, weakAtOrAbove: 0.4 } };
    expect(new CandidateScorer(bad).score(failed).diagnostics.issues[0]!.code).toBe('invalid-classification-thresholds');
  });
});
