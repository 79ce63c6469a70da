// Measuring one candidate against one stretch of route in a local plane.
// The stretch is first narrowed to where the candidate lies along it, and
// every route statistic is taken over that stretch of the candidate's own,
// so a short section on the route is not diluted by the rest of the window.
import { PlanarLine } from './planar-line';
import { SegmentGrid } from './segment-grid';
import type { MeasurementSettings } from './settings';
import { distanceStatistics, percentile, type DistanceStatistics } from './statistics';

export interface WindowMeasurement {
  readonly sourceId: string;
  readonly routeWindowStartMeters: number;
  readonly routeWindowEndMeters: number;
  readonly routeWindowLengthMeters: number;
  readonly candidateLengthMeters: number;
  readonly routeToCandidateDistance: DistanceStatistics;
  readonly candidateToRouteDistance: DistanceStatistics;
  readonly coverage: { routeCoveredMeters: number; candidateCoveredMeters: number; routeCoverageRatio: number; candidateCoverageRatio: number };
  readonly continuity: { coveredRunCount: number; longestCoveredRunMeters: number; longestCoveredRunRatio: number };
  readonly orientation: { sameDirectionRatio: number; reverseDirectionRatio: number; orientation: 'same' | 'reverse' | 'ambiguous' };
  readonly heading: { sampleCount: number; meanDegrees: number; p95Degrees: number };
}

/** A window's route stretch, projected once and shared by every candidate measured in it. */
export interface StretchContext {
  readonly startMeters: number;
  readonly endMeters: number;
  readonly line: PlanarLine;
  readonly grid: SegmentGrid;
}

export function stretchContext(startMeters: number, endMeters: number, xy: Float64Array): StretchContext {
  return { startMeters, endMeters, line: new PlanarLine(xy), grid: new SegmentGrid([xy], 80) };
}

function continuityOf(pieces: { length: number; covered: boolean }[], gapTolerance: number, stretchLength: number) {
  const runs: { length: number; covered: boolean }[] = [];
  for (const piece of pieces) {
    const last = runs[runs.length - 1];
    if (last && last.covered === piece.covered) last.length += piece.length;
    else runs.push({ ...piece });
  }
  // A short uncovered run between two covered ones is bridged.
  const merged: { length: number; covered: boolean }[] = [];
  for (let i = 0; i < runs.length; i += 1) {
    const run = runs[i]!;
    const last = merged[merged.length - 1];
    const following = runs[i + 1];
    if (!run.covered && last?.covered && following?.covered && run.length <= gapTolerance) {
      last.length += run.length + following.length;
      i += 1;
    } else if (run.covered && last?.covered) last.length += run.length;
    else merged.push({ ...run });
  }
  const covered = merged.filter((r) => r.covered);
  const longest = covered.reduce((m, r) => Math.max(m, r.length), 0);
  return { coveredRunCount: covered.length, longestCoveredRunMeters: longest, longestCoveredRunRatio: stretchLength > 0 ? Math.min(1, longest / stretchLength) : 0 };
}

export function measureWindow(sourceId: string, stretch: StretchContext, candidatePaths: readonly Float64Array[], s: MeasurementSettings): WindowMeasurement {
  const interval = s.sampleIntervalMeters;
  const candidate = candidatePaths.map((xy) => new PlanarLine(xy));
  const candidateGrid = new SegmentGrid(candidatePaths, 60);
  const candidateLength = candidate.reduce((sum, line) => sum + line.length, 0);

  // Candidate samples against the whole stretch.
  const candidateDistances: number[] = [];
  let candidateCovered = 0;
  const intervals: [number, number][] = [];
  for (const line of candidate) {
    const positions = PlanarLine.samplePositions(0, line.length, interval);
    let lo = Infinity;
    let hi = -Infinity;
    positions.forEach((d, i) => {
      const [x, y] = line.pointAt(d);
      const near = stretch.grid.nearest(x, y)!;
      candidateDistances.push(near.distance);
      if (i + 1 < positions.length && near.distance <= s.coverageDistanceMeters) candidateCovered += positions[i + 1]! - d;
      lo = Math.min(lo, near.along);
      hi = Math.max(hi, near.along);
    });
    intervals.push([lo - interval, hi + interval]);
  }

  const stretchLength = stretch.line.length;
  let from = 0;
  let to = stretchLength;
  const lo = Math.max(0, Math.min(...intervals.map((i) => i[0])));
  const hi = Math.min(stretchLength, Math.max(...intervals.map((i) => i[1])));
  if (hi > lo) {
    from = lo;
    to = hi;
  }

  // Route samples over the candidate's own stretch.
  const positions = PlanarLine.samplePositions(from, to, interval);
  const routeNear = positions.map((d) => {
    const [x, y] = stretch.line.pointAt(d);
    return { d, x, y, near: candidateGrid.nearest(x, y)! };
  });
  const inInterval = routeNear.filter((r) => intervals.some(([a, b]) => r.d >= a && r.d <= b));
  const routeDistances = (inInterval.length ? inInterval : routeNear).map((r) => r.near.distance);

  const pieces: { length: number; covered: boolean }[] = [];
  let routeCovered = 0;
  let same = 0;
  let reverse = 0;
  let pairs = 0;
  for (let i = 0; i + 1 < routeNear.length; i += 1) {
    const a = routeNear[i]!;
    const b = routeNear[i + 1]!;
    const covered = a.near.distance <= s.coverageDistanceMeters;
    pieces.push({ length: b.d - a.d, covered });
    if (covered) routeCovered += b.d - a.d;
    if (a.near.path === b.near.path) {
      pairs += 1;
      if (b.near.along > a.near.along) same += 1;
      else if (b.near.along < a.near.along) reverse += 1;
    }
  }
  const span = to - from;
  const sameRatio = pairs ? same / pairs : 0;
  const reverseRatio = pairs ? reverse / pairs : 0;
  const orientation =
    sameRatio - reverseRatio > s.orientationTolerance ? 'same' : reverseRatio - sameRatio > s.orientationTolerance ? 'reverse' : 'ambiguous';

  const headings: number[] = [];
  for (let i = 0; i + 1 < routeNear.length; i += 1) {
    const a = routeNear[i]!;
    const b = routeNear[i + 1]!;
    if (a.x === b.x && a.y === b.y) continue;
    const routeBearing = ((Math.atan2(b.x - a.x, b.y - a.y) * 180) / Math.PI + 360) % 360;
    const candidateBearing = candidateGrid.segmentBearing(a.near.path, a.near.segment);
    if (candidateBearing === null) continue;
    const turned = orientation === 'reverse' ? (candidateBearing + 180) % 360 : candidateBearing;
    const diff = Math.abs(routeBearing - turned);
    headings.push(Math.min(diff, 360 - diff));
  }
  const sortedHeadings = Float64Array.from(headings).sort();

  return {
    sourceId,
    routeWindowStartMeters: stretch.startMeters + from,
    routeWindowEndMeters: Math.min(stretch.endMeters, stretch.startMeters + to),
    routeWindowLengthMeters: span,
    candidateLengthMeters: candidateLength,
    routeToCandidateDistance: distanceStatistics(routeDistances),
    candidateToRouteDistance: distanceStatistics(candidateDistances),
    coverage: {
      routeCoveredMeters: routeCovered,
      candidateCoveredMeters: candidateCovered,
      routeCoverageRatio: span > 0 ? Math.min(1, routeCovered / span) : 0,
      candidateCoverageRatio: candidateLength > 0 ? Math.min(1, candidateCovered / candidateLength) : 0,
    },
    continuity: continuityOf(pieces, s.continuityGapToleranceMeters, span),
    orientation: { sameDirectionRatio: sameRatio, reverseDirectionRatio: reverseRatio, orientation },
    heading: {
      sampleCount: headings.length,
      meanDegrees: headings.length ? headings.reduce((a, b) => a + b, 0) / headings.length : 0,
      p95Degrees: percentile(sortedHeadings, 95),
    },
  };
}
