// Collecting the road segments along the route: the chunks' boxes queried a
// few at a time, then merged by source id.
import { errorText, isAbortError } from '../../core/helpers';
import type { CorridorCandidate, RoadGeometrySegment } from './attribution';
import { RouteCorridorChunker, type CorridorChunk } from './chunker';
import { segmentsNearChunk } from './corridor-buffer';
import { checkRoute, cumulativeMeters, type LonLat } from './geo';
import type { RoadGeometrySource } from './road-geometry-query';
import type { CorridorSettings } from './settings';
import { issue, type StageIssue, type StageStatus } from './stage';

export interface ChunkOutcome {
  readonly chunkIndex: number;
  readonly status: StageStatus;
  readonly receivedCandidateCount: number;
}

export interface CorridorDiagnostics {
  readonly routeDistanceMeters: number;
  readonly chunkCount: number;
  readonly completeChunkCount: number;
  readonly partialChunkCount: number;
  readonly failedChunkCount: number;
  readonly rawCandidateCount: number;
  readonly uniqueCandidateCount: number;
  readonly duplicateCandidateCount: number;
  /** Segments a box held that lie further than the margin from the route. */
  readonly outsideBufferCount: number;
  readonly chunkOutcomes: readonly ChunkOutcome[];
  readonly issues: readonly StageIssue[];
}

export interface CorridorResult {
  readonly status: StageStatus;
  readonly routeDistanceMeters: number;
  readonly chunks: readonly CorridorChunk[];
  readonly candidates: readonly CorridorCandidate[];
  readonly diagnostics: CorridorDiagnostics;
}

function validate(s: CorridorSettings): StageIssue | null {
  if (!Number.isFinite(s.chunkLengthMeters) || s.chunkLengthMeters <= 0) {
    return issue('invalid-chunk-length', 'error', `chunkLengthMeters must be finite and > 0, received ${s.chunkLengthMeters}.`);
  }
  if (!Number.isFinite(s.chunkOverlapMeters) || s.chunkOverlapMeters < 0) {
    return issue('invalid-chunk-overlap', 'error', `chunkOverlapMeters must be finite and >= 0, received ${s.chunkOverlapMeters}.`);
  }
  if (s.chunkOverlapMeters >= s.chunkLengthMeters) {
    return issue(
      'chunk-overlap-not-less-than-chunk-length',
      'error',
      `chunkOverlapMeters (${s.chunkOverlapMeters}) must be strictly less than chunkLengthMeters (${s.chunkLengthMeters}).`,
    );
  }
  if (!Number.isFinite(s.corridorMarginMeters) || s.corridorMarginMeters < 0) {
    return issue('invalid-corridor-margin', 'error', `corridorMarginMeters must be finite and >= 0, received ${s.corridorMarginMeters}.`);
  }
  return null;
}

function failed(error: StageIssue): CorridorResult {
  const diagnostics: CorridorDiagnostics = {
    routeDistanceMeters: 0, chunkCount: 0, completeChunkCount: 0, partialChunkCount: 0, failedChunkCount: 0,
    rawCandidateCount: 0, uniqueCandidateCount: 0, duplicateCandidateCount: 0, outsideBufferCount: 0, chunkOutcomes: [], issues: [error],
  };
  return { status: 'failed', routeDistanceMeters: 0, chunks: [], candidates: [], diagnostics };
}

interface ChunkAnswer {
  status: StageStatus;
  issues: StageIssue[];
  segments: readonly RoadGeometrySegment[];
  /** The segments within the margin of the chunk's stretch. */
  near: readonly RoadGeometrySegment[];
}

/** Told of the chunks, then of each chunk's answer as it comes (the segments within its margin). */
export interface CorridorListener {
  onChunks(chunks: readonly CorridorChunk[]): void;
  onChunkAnswer(index: number, near: readonly RoadGeometrySegment[]): void;
}

export class CorridorCandidateCollector {
  constructor(
    private readonly source: RoadGeometrySource,
    private readonly settings: CorridorSettings,
    private readonly concurrency = 4,
    private readonly signal?: AbortSignal,
    private readonly listener?: CorridorListener,
  ) {}

  async computeCorridor(routePoints: readonly LonLat[]): Promise<CorridorResult> {
    const invalid = validate(this.settings) ?? checkRoute(routePoints);
    if (invalid) return failed(invalid);
    const cumulative = cumulativeMeters(routePoints);
    const routeDistanceMeters = cumulative[cumulative.length - 1]!;
    const { chunkLengthMeters, chunkOverlapMeters, corridorMarginMeters } = this.settings;
    const chunks = new RouteCorridorChunker(chunkLengthMeters, chunkOverlapMeters, corridorMarginMeters).chunk(routePoints, cumulative);
    this.listener?.onChunks(chunks);
    const answers: ChunkAnswer[] = new Array(chunks.length);
    let next = 0;
    const worker = async (): Promise<void> => {
      while (next < chunks.length) {
        const chunk = chunks[next++]!;
        const answer = await this.queryChunk(chunk);
        answers[chunk.index] = answer;
        this.listener?.onChunkAnswer(chunk.index, answer.near);
      }
    };
    const workers = Math.min(chunks.length, Math.max(1, Math.floor(this.concurrency)));
    await Promise.all(Array.from({ length: workers }, worker));

    const found = new Map<string, { segment: RoadGeometrySegment; chunks: number[]; first: number }>();
    const issues: StageIssue[] = [];
    let raw = 0;
    let outside = 0;
    answers.forEach((answer, index) => {
      issues.push(...answer.issues);
      const near = answer.near;
      raw += answer.segments.length;
      outside += answer.segments.length - near.length;
      for (const segment of near) {
        const entry = found.get(segment.sourceId);
        if (entry) entry.chunks.push(index);
        else found.set(segment.sourceId, { segment, chunks: [index], first: index });
      }
    });
    const candidates = [...found.values()]
      .sort((a, b) => a.first - b.first || (a.segment.sourceId < b.segment.sourceId ? -1 : a.segment.sourceId > b.segment.sourceId ? 1 : 0))
      .map((e) => ({ sourceSegment: e.segment, discoveredInChunks: e.chunks }));
    const count = (status: StageStatus) => answers.filter((a) => a.status === status).length;
    const failedCount = count('failed');
    const status: StageStatus = failedCount === chunks.length ? 'failed' : failedCount > 0 || count('partial') > 0 ? 'partial' : 'complete';
    const unique = candidates.length;
    return {
      status,
      routeDistanceMeters,
      chunks,
      candidates,
      diagnostics: {
        routeDistanceMeters,
        chunkCount: chunks.length,
        completeChunkCount: count('complete'),
        partialChunkCount: count('partial'),
        failedChunkCount: failedCount,
        rawCandidateCount: raw - outside,
        uniqueCandidateCount: unique,
        duplicateCandidateCount: raw - outside - unique,
        outsideBufferCount: outside,
        chunkOutcomes: answers.map((a, chunkIndex) => ({ chunkIndex, status: a.status, receivedCandidateCount: a.segments.length })),
        issues,
      },
    };
  }

  private async queryChunk(chunk: CorridorChunk): Promise<ChunkAnswer> {
    try {
      const result = await this.source.getRoadSegments(chunk.queryBounds, this.signal);
      const issues = result.issues.map((i) => ({ ...i, chunkIndex: chunk.index }));
      const status: StageStatus = result.status === 'complete' ? 'complete' : result.segments.length > 0 ? 'partial' : 'failed';
      // Filtered as each answer comes, while the other queries are still out.
      return { status, issues, segments: result.segments, near: segmentsNearChunk(chunk, result.segments, this.settings.corridorMarginMeters) };
    } catch (error) {
      if (isAbortError(error)) throw error;
      return {
        status: 'failed',
        issues: [issue('chunk-query-failed', 'error', `WP2 query for chunk ${chunk.index} threw: ${errorText(error)}`, { chunkIndex: chunk.index })],
        segments: [],
        near: [],
      };
    }
  }
}
