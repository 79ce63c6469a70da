// Measuring candidates while the corridor is still loading: a candidate is
// measured once every chunk whose box could hold it has answered, so by the
// last answer most of the measuring is done. The result is the same as
// measuring after the corridor, which checks each one's chunks again.
import type { RoadGeometrySegment } from './attribution';
import type { CorridorChunk } from './chunker';
import type { CorridorListener } from './corridor';
import { pathsOf } from './feature-reader';
import { boundsOf, type Box, type LonLat } from './geo';
import { CandidateMeasurementRun, type MeasuredCandidate } from './measurement-run';
import type { MeasurementSettings } from './settings';

interface Pending {
  readonly segment: RoadGeometrySegment;
  readonly possible: readonly number[];
  readonly found: number[];
}

const touches = (a: Box, b: Box) =>
  a.minLongitude <= b.maxLongitude && a.maxLongitude >= b.minLongitude && a.minLatitude <= b.maxLatitude && a.maxLatitude >= b.minLatitude;

export class EarlyMeasurement implements CorridorListener {
  readonly measured = new Map<string, MeasuredCandidate>();
  private run: CandidateMeasurementRun | null = null;
  private chunks: readonly CorridorChunk[] = [];
  private readonly answered = new Set<number>();
  private readonly pending = new Map<string, Pending>();

  constructor(private readonly settings: MeasurementSettings, private readonly route: readonly LonLat[]) {}

  onChunks(chunks: readonly CorridorChunk[]): void {
    this.chunks = chunks;
    this.run = new CandidateMeasurementRun(this.settings, this.route, chunks);
  }

  onChunkAnswer(index: number, near: readonly RoadGeometrySegment[]): void {
    if (!this.run) return;
    this.answered.add(index);
    for (const segment of near) {
      const id = segment.sourceId;
      if (this.measured.has(id)) continue;
      let entry = this.pending.get(id);
      if (!entry) {
        const box = boundsOf(pathsOf(segment).flat());
        entry = { segment, possible: this.chunks.filter((c) => touches(c.queryBounds, box)).map((c) => c.index), found: [] };
        this.pending.set(id, entry);
      }
      entry.found.push(index);
    }
    for (const [id, entry] of this.pending) {
      if (!entry.possible.every((i) => this.answered.has(i))) continue;
      this.pending.delete(id);
      const discoveredInChunks = [...entry.found].sort((a, b) => a - b);
      this.measured.set(id, this.run.measure({ sourceSegment: entry.segment, discoveredInChunks }));
    }
  }
}
