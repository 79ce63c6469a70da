// Cutting the route into overlapping chunks whose boxes are queried.
import { boundsOf, cumulativeMeters, stretchOf, widenBox, type Box, type LonLat } from './geo';

export interface CorridorChunk {
  readonly index: number;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly geometry: readonly LonLat[];
  readonly routeBounds: Box;
  readonly queryBounds: Box;
}

export class RouteCorridorChunker {
  constructor(private readonly lengthMeters: number, private readonly overlapMeters: number, private readonly marginMeters: number) {}

  chunk(points: readonly LonLat[], cumulative: Float64Array = cumulativeMeters(points)): CorridorChunk[] {
    const step = this.lengthMeters - this.overlapMeters;
    if (!(step > 0)) {
      throw new Error(
        `RouteCorridorChunker: chunkOverlapMeters (${this.overlapMeters}) must be strictly less than chunkLengthMeters (${this.lengthMeters}).`,
      );
    }
    const total = cumulative[cumulative.length - 1] ?? 0;
    const chunks: CorridorChunk[] = [];
    for (let start = 0; ; start += step) {
      const end = Math.min(start + this.lengthMeters, total);
      const geometry = stretchOf(points, cumulative, start, end);
      const routeBounds = boundsOf(geometry);
      chunks.push({ index: chunks.length, routeStartMeters: start, routeEndMeters: end, geometry, routeBounds, queryBounds: widenBox(routeBounds, this.marginMeters) });
      if (end >= total) break;
    }
    return chunks;
  }
}
