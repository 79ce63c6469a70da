// Measuring every corridor candidate in the windows of route where it was found.
import type { CorridorResult } from './corridor';
import { pathsOf } from './feature-reader';
import { boundsOf, checkRoute, cumulativeMeters, LocalPlane, stretchOf, type LonLat } from './geo';
import type { MeasurementSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';
import { measureWindow, stretchContext, type StretchContext, type WindowMeasurement } from './window-measure';

export type { WindowMeasurement };

export interface CandidateMeasurementOutcome {
  readonly sourceId: string;
  readonly status: 'complete' | 'failed';
  readonly measurements: readonly WindowMeasurement[];
  readonly issues: readonly StageIssue[];
}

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

/** Runs of consecutive chunk indices. */
function chunkRuns(indices: readonly number[]): number[][] {
  const runs: number[][] = [];
  for (const index of [...indices].sort((a, b) => a - b)) {
    const run = runs[runs.length - 1];
    if (run && index === run[run.length - 1]! + 1) run.push(index);
    else if (!run || index !== run[run.length - 1]) runs.push([index]);
  }
  return runs;
}

export class CandidateGeometryMeasurer {
  constructor(private readonly settings: MeasurementSettings) {}

  measure(route: readonly LonLat[], corridor: CorridorResult): MeasurementResult {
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
    const cumulative = cumulativeMeters(route);
    const routeLength = cumulative[cumulative.length - 1] ?? 0;
    const padding = this.settings.measurementWindowPaddingMeters;
    const chunks = new Map(corridor.chunks.map((c) => [c.index, c]));
    const stretches = new Map<string, { context: StretchContext; plane: LocalPlane } | StageIssue>();
    const stretchFor = (start: number, end: number) => {
      const key = `${start}:${end}`;
      let entry = stretches.get(key);
      if (!entry) {
        const points = stretchOf(route, cumulative, start, end);
        const problem = checkRoute(points);
        if (problem) entry = problem;
        else {
          const plane = LocalPlane.around(boundsOf(points));
          entry = { context: stretchContext(start, end, plane.project(points)), plane };
        }
        stretches.set(key, entry);
      }
      return entry;
    };

    let attempts = 0;
    const outcomes: CandidateMeasurementOutcome[] = [];
    for (const { sourceSegment, discoveredInChunks } of corridor.candidates) {
      const sourceId = sourceSegment.sourceId;
      const issues: StageIssue[] = [];
      const paths = pathsOf(sourceSegment);
      const broken = paths.map((p, index) => ({ index, problem: checkRoute(p) })).find((c) => c.problem);
      if (broken?.problem) {
        issues.push(
          issue(`candidate-geometry-${broken.problem.code}`, 'error', `Candidate ${sourceId} component ${broken.index} has invalid geometry: ${broken.problem.message}`, { sourceId }),
        );
        outcomes.push({ sourceId, status: 'failed', measurements: [], issues });
        continue;
      }
      const measurements: WindowMeasurement[] = [];
      for (const run of chunkRuns(discoveredInChunks)) {
        attempts += 1;
        const first = chunks.get(run[0]!);
        const last = chunks.get(run[run.length - 1]!);
        if (!first || !last) continue;
        const start = Math.max(0, first.routeStartMeters - padding);
        const end = Math.min(routeLength, last.routeEndMeters + padding);
        const stretch = stretchFor(start, end);
        if ('code' in stretch) {
          issues.push(
            issue(`route-window-${stretch.code}`, 'error', `Candidate ${sourceId} route window [${start}, ${end}] has invalid geometry: ${stretch.message}`, {
              sourceId,
              routeWindowStartMeters: start,
              routeWindowEndMeters: end,
            }),
          );
          continue;
        }
        measurements.push(measureWindow(sourceId, stretch.context, paths.map((p) => stretch.plane.project(p)), this.settings));
      }
      measurements.sort((a, b) => a.routeWindowStartMeters - b.routeWindowStartMeters);
      outcomes.push({ sourceId, status: measurements.length ? 'complete' : 'failed', measurements, issues });
    }
    const failed = outcomes.filter((o) => o.status === 'failed').length;
    const status: StageStatus = failed === outcomes.length ? 'failed' : failed > 0 || upstream !== 'complete' ? 'partial' : 'complete';
    return result(status, outcomes, outcomes.flatMap((o) => o.issues), attempts);
  }
}
