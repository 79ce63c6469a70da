// Turning window measurements into component scores, a total and a class.
import { clamp01 } from '../../core/helpers';
import type { MeasurementResult } from './measurement';
import { curve, harmonicMean, positiveSum, validCurve, validWeights, weightedMean } from './score-functions';
import type { ScoringSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';
import { evidenceIssues } from './window-evidence';
import type { WindowMeasurement } from './window-measure';

export type Classification = 'strong' | 'possible' | 'weak' | 'rejected';

export interface WindowScore {
  readonly sourceId: string;
  readonly routeWindowStartMeters: number;
  readonly routeWindowEndMeters: number;
  readonly totalScore: number;
  readonly components: { distance: number; coverage: number; continuity: number; orientation: number; heading: number };
  readonly classification: Classification;
}

export type WindowOutcome =
  | { readonly status: 'scored'; readonly score: WindowScore; readonly measurement: WindowMeasurement }
  | { readonly status: 'unscorable'; readonly issues: readonly StageIssue[]; readonly measurement: WindowMeasurement };

export interface CandidateScoreOutcome {
  readonly sourceId: string;
  readonly status: 'complete' | 'partial' | 'unscorable';
  readonly windows: readonly WindowOutcome[];
  readonly issues: readonly StageIssue[];
}

export interface ScoringResult {
  readonly status: StageStatus;
  readonly candidateOutcomes: readonly CandidateScoreOutcome[];
  readonly diagnostics: {
    upstreamMeasurementStatus: StageStatus;
    candidateCount: number; completeCandidateCount: number; partialCandidateCount: number; unscorableCandidateCount: number;
    windowCount: number; scoredWindowCount: number; unscorableWindowCount: number;
    strongCount: number; possibleCount: number; weakCount: number; rejectedCount: number;
    issues: readonly StageIssue[];
  };
}

function validate(s: ScoringSettings): StageIssue | null {
  const w = Object.values(s.weights);
  const fail = (code: string, message: string) => issue(code, 'error', message);
  if (!validWeights(w)) return fail('invalid-score-weights', 'All CandidateScoreWeights values must be finite and >= 0.');
  if (!positiveSum(w)) return fail('zero-total-score-weight', 'CandidateScoreWeights must sum to a value > 0.');
  const d = [s.distanceStatisticWeights.mean, s.distanceStatisticWeights.p95];
  if (!validWeights(d) || !positiveSum(d)) return fail('invalid-distance-statistic-weights', 'distanceStatisticWeights.mean/p95 must be finite, >= 0, and sum to a value > 0.');
  const h = [s.headingStatisticWeights.mean, s.headingStatisticWeights.p95];
  if (!validWeights(h) || !positiveSum(h)) return fail('invalid-heading-statistic-weights', 'headingStatisticWeights.mean/p95 must be finite, >= 0, and sum to a value > 0.');
  if (!validCurve(s.distanceCurve)) return fail('invalid-distance-curve', 'distanceCurve must have finite bounds with zeroScoreAtOrAbove > fullScoreAtOrBelow.');
  if (!validCurve(s.headingCurve)) return fail('invalid-heading-curve', 'headingCurve must have finite bounds with zeroScoreAtOrAbove > fullScoreAtOrBelow.');
  const p = s.continuity.fragmentationPenaltyPerExtraRun;
  if (!Number.isFinite(p) || p < 0) return fail('invalid-fragmentation-penalty', 'continuity.fragmentationPenaltyPerExtraRun must be finite and >= 0.');
  const t = s.classificationThresholds;
  const inRange = [t.strongAtOrAbove, t.possibleAtOrAbove, t.weakAtOrAbove].every((v) => Number.isFinite(v) && v >= 0 && v <= 1);
  if (!inRange || !(t.strongAtOrAbove > t.possibleAtOrAbove && t.possibleAtOrAbove > t.weakAtOrAbove)) {
    return fail('invalid-classification-thresholds', 'classificationThresholds must be finite, within 0..1, and strongAtOrAbove > possibleAtOrAbove > weakAtOrAbove.');
  }
  return null;
}

export function scoreWindow(m: WindowMeasurement, s: ScoringSettings): WindowScore {
  const dw = s.distanceStatisticWeights;
  const directional = (stats: WindowMeasurement['routeToCandidateDistance']) =>
    weightedMean([[curve(stats.meanMeters, s.distanceCurve), dw.mean], [curve(stats.p95Meters, s.distanceCurve), dw.p95]]);
  const components = {
    distance: harmonicMean(directional(m.routeToCandidateDistance), directional(m.candidateToRouteDistance)),
    coverage: harmonicMean(m.coverage.routeCoverageRatio, m.coverage.candidateCoverageRatio),
    continuity: clamp01(m.continuity.longestCoveredRunRatio - s.continuity.fragmentationPenaltyPerExtraRun * Math.max(0, m.continuity.coveredRunCount - 1)),
    orientation: Math.max(m.orientation.sameDirectionRatio, m.orientation.reverseDirectionRatio),
    heading: weightedMean([
      [curve(m.heading.meanDegrees, s.headingCurve), s.headingStatisticWeights.mean],
      [curve(m.heading.p95Degrees, s.headingCurve), s.headingStatisticWeights.p95],
    ]),
  };
  const w = s.weights;
  const totalScore = weightedMean([
    [components.distance, w.distance], [components.coverage, w.coverage], [components.continuity, w.continuity],
    [components.orientation, w.orientation], [components.heading, w.heading],
  ]);
  const t = s.classificationThresholds;
  const classification: Classification =
    totalScore >= t.strongAtOrAbove ? 'strong' : totalScore >= t.possibleAtOrAbove ? 'possible' : totalScore >= t.weakAtOrAbove ? 'weak' : 'rejected';
  return { sourceId: m.sourceId, routeWindowStartMeters: m.routeWindowStartMeters, routeWindowEndMeters: m.routeWindowEndMeters, totalScore, components, classification };
}

export class CandidateScorer {
  constructor(private readonly settings: ScoringSettings) {}

  score(measurement: MeasurementResult): ScoringResult {
    const upstream = measurement.status;
    const outcomes: CandidateScoreOutcome[] = [];
    const result = (status: StageStatus, issues: StageIssue[]): ScoringResult => {
      const windows = outcomes.flatMap((o) => o.windows);
      const scored = windows.flatMap((w) => (w.status === 'scored' ? [w.score] : []));
      const byClass = (c: Classification) => scored.filter((w) => w.classification === c).length;
      const byStatus = (st: CandidateScoreOutcome['status']) => outcomes.filter((o) => o.status === st).length;
      return {
        status,
        candidateOutcomes: outcomes,
        diagnostics: {
          upstreamMeasurementStatus: upstream,
          candidateCount: outcomes.length,
          completeCandidateCount: byStatus('complete'),
          partialCandidateCount: byStatus('partial'),
          unscorableCandidateCount: byStatus('unscorable'),
          windowCount: windows.length,
          scoredWindowCount: scored.length,
          unscorableWindowCount: windows.length - scored.length,
          strongCount: byClass('strong'),
          possibleCount: byClass('possible'),
          weakCount: byClass('weak'),
          rejectedCount: byClass('rejected'),
          issues,
        },
      };
    };
    const invalid = validate(this.settings);
    if (invalid) return result('failed', [invalid]);
    if (upstream === 'failed') {
      return result('failed', [issue('upstream-measurement-failed', 'error', "WP4 geometry measurement result status is 'failed'; no candidates can be scored.")]);
    }
    if (measurement.candidateOutcomes.length === 0) {
      const info = issue('no-candidates', 'info', 'WP4 geometry measurement result contains zero candidates; nothing to score (successful-empty).');
      return result(upstream === 'complete' ? 'complete' : 'partial', [info]);
    }
    for (const candidate of measurement.candidateOutcomes) {
      const { sourceId } = candidate;
      if (candidate.status === 'failed') {
        const first = issue('upstream-candidate-measurement-failed', 'error', `WP4 measurement for candidate ${sourceId} failed; no windows are available to score.`, { sourceId });
        outcomes.push({ sourceId, status: 'unscorable', windows: [], issues: [first, ...candidate.issues] });
        continue;
      }
      const windows: WindowOutcome[] = candidate.measurements.map((m) => {
        const problems = evidenceIssues(m);
        return problems.length ? { status: 'unscorable', issues: problems, measurement: m } : { status: 'scored', score: scoreWindow(m, this.settings), measurement: m };
      });
      const scored = windows.filter((w) => w.status === 'scored').length;
      const status = scored === windows.length ? 'complete' : scored === 0 ? 'unscorable' : 'partial';
      outcomes.push({ sourceId, status, windows, issues: windows.flatMap((w) => (w.status === 'unscorable' ? w.issues : [])) });
    }
    const anyScored = outcomes.some((o) => o.windows.some((w) => w.status === 'scored'));
    const degraded = upstream !== 'complete' || outcomes.some((o) => o.status !== 'complete');
    return result(!anyScored ? 'failed' : degraded ? 'partial' : 'complete', outcomes.flatMap((o) => o.issues));
  }
}
