// Running the whole matching pipeline for a journey route.
import { abortError } from '../../core/helpers';
import type { JourneyRoute } from '../journey/model';
import type { AttributionResult, RoadSectionAttribution } from './attribution';
import { CorridorCandidateCollector } from './corridor';
import { EarlyMeasurement } from './early-measurement';
import type { LonLat } from './geo';
import { CandidateGeometryMeasurer } from './measurement';
import { RoutePartitionNormalizer, type PartitionInterval } from './partition';
import type { RoadGeometrySource } from './road-geometry-query';
import { CandidateScorer } from './scoring';
import { RoadSequenceResolver } from './sequence-resolver';
import { DEFAULT_MATCHING_CONFIGURATION, QUERY_CONCURRENCY, type MatchingConfiguration } from './settings';
import { logPartitionSummary, logScoringSummaries, logSequenceSummary } from './summaries';

const CLASS_NAMES: Record<PartitionInterval['classification'], RoadSectionAttribution['classification']> = {
  'matched-domain': 'matched',
  'unresolved-domain': 'unresolved',
  unmatched: 'unmatched',
};

/** Throws when the signal was aborted, so a cancelled journey stops between stages. */
function checkpoint(signal?: AbortSignal): void {
  if (signal?.aborted) throw abortError();
}

export class RoadSectionAttributionResolver {
  constructor(
    private readonly source: RoadGeometrySource,
    private readonly config: MatchingConfiguration = DEFAULT_MATCHING_CONFIGURATION,
    private readonly concurrency = QUERY_CONCURRENCY,
  ) {}

  async resolve(route: JourneyRoute, signal?: AbortSignal): Promise<AttributionResult> {
    const points: LonLat[] = route.geometry.points.map((p) => [p.longitude, p.latitude]);
    if (points.length < 2 || !Number.isFinite(route.totalDistanceMeters) || route.totalDistanceMeters <= 0) return { status: 'failed', attributions: [] };
    const measurer = new CandidateGeometryMeasurer(this.config.measurement);
    const early = measurer.validate() === null ? new EarlyMeasurement(this.config.measurement, points) : undefined;
    const corridor = await new CorridorCandidateCollector(this.source, this.config.corridor, this.concurrency, signal, early).computeCorridor(points);
    checkpoint(signal);
    if (corridor.status === 'failed') return { status: 'failed', attributions: [] };
    const distance = corridor.routeDistanceMeters;
    const measurement = measurer.measure(points, corridor, early?.measured);
    checkpoint(signal);
    const scoring = new CandidateScorer(this.config.scoring).score(measurement);
    logScoringSummaries(corridor, measurement, scoring, this.config);
    const identities = new Map(corridor.candidates.map((c) => [c.sourceSegment.sourceId, { roadNumber: c.sourceSegment.nrvegur, roadSection: c.sourceSegment.nrkafli }]));
    const sequence = new RoadSequenceResolver(this.config.sequenceResolver).resolve(distance, scoring, (id) => identities.get(id));
    logSequenceSummary(sequence, distance);
    checkpoint(signal);
    const partition = new RoutePartitionNormalizer(this.config.normalization).normalize(distance, sequence);
    logPartitionSummary(partition);
    if (partition.status === 'failed') return { status: 'failed', attributions: [] };
    const total = route.totalDistanceMeters;
    const scale = distance > 0 ? total / distance : 1;
    const clamp = (v: number) => Math.min(total, Math.max(0, v * scale));
    const attributions = partition.intervals.map((i) => ({
      routeStartMeters: clamp(i.routeStartMeters),
      routeEndMeters: clamp(i.routeEndMeters),
      roadNumber: i.roadNumber ?? null,
      roadSection: i.roadSection ?? null,
      classification: CLASS_NAMES[i.classification],
      sourceSegmentIds: i.sourceSegmentIds,
    }));
    const status = partition.status === 'partial' || corridor.status === 'partial' ? 'partial' : 'complete';
    // Only the candidates an interval names: the rest are the corridor's thousands of
    // side roads, which no consumer reads and which cost the page dearly to receive.
    const named = new Set(attributions.flatMap((a) => a.sourceSegmentIds));
    return { status, attributions, candidates: corridor.candidates.filter((c) => named.has(c.sourceSegment.sourceId)) };
  }
}
