// Measuring every corridor candidate in the windows of route where it was found.
import type { CorridorResult } from './corridor';
import { CandidateMeasurementRun, type CandidateMeasurementOutcome, type MeasuredCandidate } from './measurement-run';
import type { LonLat } from './geo';
import type { MeasurementSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';
import type { WindowMeasurement } from './window-measure';

export type { CandidateMeasurementOutcome, MeasuredCandidate, WindowMeasurement };

export interface MeasurementResult {
  readonly status: StageStatus;
  readonly candidateOutcomes: readonly CandidateMeasurementOutcome[];
  readonly diagnostics: {
    readonly candidateCount: number;
    readonly completeCandidateCount: number;
    readonly failedCandidateCount: number;
    readonly measurementWindowCount: number;
    readonly successfulMeasurementCount: number;
    readonly failedMeasurementCount: number;
    readonly upstreamCorridorStatus: StageStatus;
    readonly issues: readonly StageIssue[];
  };
}

function validate(s: MeasurementSettings): StageIssue | null {
  const check = (ok: boolean, code: string, text: string) => (ok ? null : issue(code, 'error', text));
  const finite = Number.isFinite;
  return (
    check(finite(s.sampleIntervalMeters) && s.sampleIntervalMeters > 0, 'invalid-sample-interval', `sampleIntervalMeters must be finite and > 0, received ${s.sampleIntervalMeters}.`) ??
    check(finite(s.coverageDistanceMeters) && s.coverageDistanceMeters >= 0, 'invalid-coverage-distance', `coverageDistanceMeters must be finite and >= 0, received ${s.coverageDistanceMeters}.`) ??
    check(finite(s.continuityGapToleranceMeters) && s.continuityGapToleranceMeters >= 0, 'invalid-continuity-gap-tolerance', `continuityGapToleranceMeters must be finite and >= 0, received ${s.continuityGapToleranceMeters}.`) ??
    check(finite(s.measurementWindowPaddingMeters) && s.measurementWindowPaddingMeters >= 0, 'invalid-measurement-window-padding', `measurementWindowPaddingMeters must be finite and >= 0, received ${s.measurementWindowPaddingMeters}.`) ??
    check(finite(s.orientationTolerance) && s.orientationTolerance >= 0 && s.orientationTolerance <= 1, 'invalid-orientation-tolerance', `orientationTolerance must be finite and within 0..1, received ${s.orientationTolerance}.`)
  );
}

export class CandidateGeometryMeasurer {
  constructor(private readonly settings: MeasurementSettings) {}

  /** Settings problem, or null: an early measuring run needs valid settings. */
  validate(): StageIssue | null {
    return validate(this.settings);
  }

  /**
   * `early` holds candidates already measured while the corridor was loading;
   * one is used only when it was measured with the chunks it ended up found in.
   */
  measure(route: readonly LonLat[], corridor: CorridorResult, early?: ReadonlyMap<string, MeasuredCandidate>): MeasurementResult {
    const upstream = corridor.status;
    const result = (status: StageStatus, outcomes: CandidateMeasurementOutcome[], issues: StageIssue[], attempts = 0): MeasurementResult => {
      const successful = outcomes.reduce((n, o) => n + o.measurements.length, 0);
      return {
        status,
        candidateOutcomes: outcomes,
        diagnostics: {
          candidateCount: outcomes.length,
          completeCandidateCount: outcomes.filter((o) => o.status === 'complete').length,
          failedCandidateCount: outcomes.filter((o) => o.status === 'failed').length,
          measurementWindowCount: attempts,
          successfulMeasurementCount: successful,
          failedMeasurementCount: attempts - successful,
          upstreamCorridorStatus: upstream,
          issues,
        },
      };
    };
    const invalid = validate(this.settings);
    if (invalid) return result('failed', [], [invalid]);
    if (upstream === 'failed') {
      return result('failed', [], [issue('upstream-corridor-failed', 'error', "WP3 candidate corridor result status is 'failed'; no candidates can be measured.")]);
    }
    if (corridor.candidates.length === 0) {
      const info = issue('no-candidates', 'info', 'WP3 candidate corridor result contains zero candidates; nothing to measure (successful-empty).');
      return result(upstream === 'complete' ? 'complete' : 'partial', [], [info]);
    }
    const run = new CandidateMeasurementRun(this.settings, route, corridor.chunks);
    const same = (a: readonly number[], b: readonly number[]) => a.length === b.length && a.every((v, i) => v === b[i]);
    let attempts = 0;
    const outcomes: CandidateMeasurementOutcome[] = [];
    for (const candidate of corridor.candidates) {
      const known = early?.get(candidate.sourceSegment.sourceId);
      const measured = known && same(known.discoveredInChunks, candidate.discoveredInChunks) ? known : run.measure(candidate);
      attempts += measured.attempts;
      outcomes.push(measured.outcome);
    }
    const failed = outcomes.filter((o) => o.status === 'failed').length;
    const status: StageStatus = failed === outcomes.length ? 'failed' : failed > 0 || upstream !== 'complete' ? 'partial' : 'complete';
    return result(status, outcomes, outcomes.flatMap((o) => o.issues), attempts);
  }
}
