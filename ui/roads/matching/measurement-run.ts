// Measuring candidates one at a time against one route and its chunks. The
// route's stretches are projected once and shared by every candidate in them,
// and a candidate can be measured as soon as every chunk that could find it
// has answered, while the others are still loading.
import type { CorridorCandidate } from './attribution';
import type { CorridorChunk } from './chunker';
import { pathsOf } from './feature-reader';
import { boundsOf, checkRoute, cumulativeMeters, LocalPlane, stretchOf, type LonLat } from './geo';
import type { MeasurementSettings } from './settings';
import { issue, type StageIssue } from './stage';
import { measureWindow, stretchContext, type StretchContext, type WindowMeasurement } from './window-measure';

export interface CandidateMeasurementOutcome {
  readonly sourceId: string;
  readonly status: 'complete' | 'failed';
  readonly measurements: readonly WindowMeasurement[];
  readonly issues: readonly StageIssue[];
}

export interface MeasuredCandidate {
  readonly outcome: CandidateMeasurementOutcome;
  /** Windows tried: one per run of consecutive chunks, none for a broken geometry. */
  readonly attempts: number;
  readonly discoveredInChunks: readonly number[];
}

/** Runs of consecutive chunk indices. */
export function chunkRuns(indices: readonly number[]): number[][] {
  const runs: number[][] = [];
  for (const index of [...indices].sort((a, b) => a - b)) {
    const run = runs[runs.length - 1];
    if (run && index === run[run.length - 1]! + 1) run.push(index);
    else if (!run || index !== run[run.length - 1]) runs.push([index]);
  }
  return runs;
}

export class CandidateMeasurementRun {
  private readonly cumulative: Float64Array;
  private readonly routeLength: number;
  private readonly chunks: Map<number, CorridorChunk>;
  private readonly stretches = new Map<string, { context: StretchContext; plane: LocalPlane } | StageIssue>();

  constructor(private readonly settings: MeasurementSettings, private readonly route: readonly LonLat[], chunks: readonly CorridorChunk[]) {
    this.cumulative = cumulativeMeters(route);
    this.routeLength = this.cumulative[this.cumulative.length - 1] ?? 0;
    this.chunks = new Map(chunks.map((c) => [c.index, c]));
  }

  private stretchFor(start: number, end: number) {
    const key = `${start}:${end}`;
    let entry = this.stretches.get(key);
    if (!entry) {
      const points = stretchOf(this.route, this.cumulative, start, end);
      const problem = checkRoute(points);
      if (problem) entry = problem;
      else {
        const plane = LocalPlane.around(boundsOf(points));
        entry = { context: stretchContext(start, end, plane.project(points)), plane };
      }
      this.stretches.set(key, entry);
    }
    return entry;
  }

  measure({ sourceSegment, discoveredInChunks }: CorridorCandidate): MeasuredCandidate {
    const sourceId = sourceSegment.sourceId;
    const issues: StageIssue[] = [];
    const paths = pathsOf(sourceSegment);
    const broken = paths.map((p, index) => ({ index, problem: checkRoute(p) })).find((c) => c.problem);
    if (broken?.problem) {
      issues.push(
        issue(`candidate-geometry-${broken.problem.code}`, 'error', `Candidate ${sourceId} component ${broken.index} has invalid geometry: ${broken.problem.message}`, { sourceId }),
      );
      return { outcome: { sourceId, status: 'failed', measurements: [], issues }, attempts: 0, discoveredInChunks };
    }
    const padding = this.settings.measurementWindowPaddingMeters;
    const measurements: WindowMeasurement[] = [];
    let attempts = 0;
    for (const run of chunkRuns(discoveredInChunks)) {
      attempts += 1;
      const first = this.chunks.get(run[0]!);
      const last = this.chunks.get(run[run.length - 1]!);
      if (!first || !last) continue;
      const start = Math.max(0, first.routeStartMeters - padding);
      const end = Math.min(this.routeLength, last.routeEndMeters + padding);
      const stretch = this.stretchFor(start, end);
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
    return { outcome: { sourceId, status: measurements.length ? 'complete' : 'failed', measurements, issues }, attempts, discoveredInChunks };
  }
}
