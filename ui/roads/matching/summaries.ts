// The pipeline's diagnostic lines on the developer console.
import type { CorridorResult } from './corridor';
import type { MeasurementResult } from './measurement';
import type { PartitionResult } from './partition';
import type { ScoringResult, WindowScore } from './scoring';
import type { SequenceResult } from './sequence-resolver';
import type { MatchingConfiguration } from './settings';

const km = (m: number) => Math.round(m / 100) / 10;
const pct = (r: number) => Math.round(r * 1000) / 10;
const COMPONENTS = ['distance', 'coverage', 'continuity', 'orientation', 'heading'] as const;

function stats(values: number[]) {
  const finite = values.filter(Number.isFinite);
  if (!finite.length) return { count: 0, min: null, mean: null, max: null };
  return { count: finite.length, min: Math.min(...finite), mean: finite.reduce((a, b) => a + b, 0) / finite.length, max: Math.max(...finite) };
}

function distribution(scores: WindowScore[]) {
  return {
    count: scores.length,
    totalScore: stats(scores.map((s) => s.totalScore)),
    ...Object.fromEntries(COMPONENTS.map((c) => [c, stats(scores.map((s) => s.components[c]))])),
  };
}

export function logScoringSummaries(corridor: CorridorResult, measurement: MeasurementResult, scoring: ScoringResult, config: MatchingConfiguration): void {
  const d = scoring.diagnostics;
  console.info('[Journey CandidateScoring]', {
    corridorStatus: corridor.status,
    corridorCandidateCount: corridor.candidates.length,
    measurementStatus: measurement.status,
    scoringStatus: scoring.status,
    candidateCount: d.candidateCount, completeCandidateCount: d.completeCandidateCount, partialCandidateCount: d.partialCandidateCount,
    unscorableCandidateCount: d.unscorableCandidateCount, windowCount: d.windowCount, scoredWindowCount: d.scoredWindowCount,
    unscorableWindowCount: d.unscorableWindowCount, strongCount: d.strongCount, possibleCount: d.possibleCount, weakCount: d.weakCount, rejectedCount: d.rejectedCount,
    scoringThresholds: config.scoring.classificationThresholds,
    issues: d.issues,
  });
  const scored = scoring.candidateOutcomes.flatMap((o) => o.windows.flatMap((w) => (w.status === 'scored' ? [{ score: w.score, measurement: w.measurement }] : [])));
  console.info('[Journey CandidateScoreDistribution]', {
    all: distribution(scored.map((s) => s.score)),
    byClassification: Object.fromEntries(['strong', 'possible', 'weak', 'rejected'].map((c) => [c, distribution(scored.map((s) => s.score).filter((s) => s.classification === c))])),
  });
  const segments = new Map(corridor.candidates.map((c) => [c.sourceSegment.sourceId, c]));
  const top = [...scored].sort((a, b) => b.score.totalScore - a.score.totalScore).slice(0, 10);
  const head = (s: WindowScore, rank: number) => {
    const c = segments.get(s.sourceId);
    return {
      rank, sourceId: s.sourceId, roadNumber: c?.sourceSegment.nrvegur ?? null, roadSection: c?.sourceSegment.nrkafli ?? null,
      discoveredInChunks: c?.discoveredInChunks ?? [], classification: s.classification, totalScore: s.totalScore,
      routeWindowStartKm: km(s.routeWindowStartMeters), routeWindowEndKm: km(s.routeWindowEndMeters), routeWindowKm: km(s.routeWindowEndMeters - s.routeWindowStartMeters),
    };
  };
  console.info('[Journey TopCandidateScores]', top.map((t, i) => ({ ...head(t.score, i + 1), components: t.score.components })));
  console.info('[Journey TopCandidateRawDistance]', top.map((t, i) => ({
    ...head(t.score, i + 1),
    distanceScore: t.score.components.distance,
    routeToCandidateDistance: t.measurement.routeToCandidateDistance,
    candidateToRouteDistance: t.measurement.candidateToRouteDistance,
    distanceCurve: config.scoring.distanceCurve,
  })));
}

export function logSequenceSummary(sequence: SequenceResult, routeDistanceMeters: number): void {
  const d = sequence.diagnostics as Record<string, number> & { issues: unknown };
  console.info('[Journey SequenceResolver]', {
    status: sequence.status,
    bestPathNodeCount: d.bestPathNodeCount,
    sourceDistinctPathCount: d.sourceDistinctPathCount,
    sourcePathCoverageKm: km(d.sourcePathCoverageMeters ?? 0),
    sourcePathCoveragePercent: pct((d.sourcePathCoverageMeters ?? 0) / routeDistanceMeters),
    resolvedDomainCoverageKm: km(d.resolvedDomainCoverageMeters ?? 0),
    resolvedDomainCoveragePercent: pct((d.resolvedDomainCoverageMeters ?? 0) / routeDistanceMeters),
    unresolvedDomainCoverageKm: km(d.unresolvedDomainCoverageMeters ?? 0),
    totalGapKm: km(d.totalGapMeters ?? 0),
    totalOverlapKm: km(d.totalOverlapMeters ?? 0),
    totalBacktrackKm: km(d.totalBacktrackMeters ?? 0),
    ...sequence.scoreEvidence,
    resolvedRoadSections: sequence.resolvedRoadSections,
    issues: d.issues,
  });
}

export function logPartitionSummary(p: PartitionResult): void {
  const { issues, ...counts } = p.diagnostics;
  console.info('[Journey WP7 Normalization]', {
    status: p.status,
    ...counts,
    routeKm: km(p.routeDistanceMeters),
    matchedKm: km(p.matchedDistanceMeters),
    unresolvedDomainKm: km(p.unresolvedDomainDistanceMeters),
    unmatchedKm: km(p.unmatchedDistanceMeters),
    geometryMatchedKm: km(p.geometryMatchedDistanceMeters),
    domainCoveragePercent: pct(p.domainCoverageRatio),
    geometryCoveragePercent: pct(p.geometryCoverageRatio),
    unresolvedDomainPercent: pct(p.unresolvedDomainRatio),
    unmatchedPercent: pct(p.unmatchedRatio),
    intervals: p.intervals.map((i, index) => ({
      index, classification: i.classification, routeStartKm: km(i.routeStartMeters), routeEndKm: km(i.routeEndMeters), lengthKm: km(i.lengthMeters),
      roadNumber: i.roadNumber ?? null, roadSection: i.roadSection ?? null, sourceSegmentIds: i.sourceSegmentIds,
    })),
    issues,
  });
}
