// The corridor is a buffer around the route, not its boxes: a box around a
// bending stretch holds roads kilometres away. Each chunk keeps only the
// segments that come within the margin of its own stretch.
import type { RoadGeometrySegment } from './attribution';
import type { CorridorChunk } from './chunker';
import { pathsOf } from './feature-reader';
import { LocalPlane } from './geo';
import { SegmentGrid } from './segment-grid';

export function segmentsNearChunk(chunk: CorridorChunk, segments: readonly RoadGeometrySegment[], marginMeters: number): RoadGeometrySegment[] {
  const plane = LocalPlane.around(chunk.routeBounds);
  const grid = new SegmentGrid([plane.project(chunk.geometry)], Math.max(100, marginMeters));
  return segments.filter((segment) =>
    pathsOf(segment).some((path) => {
      const xy = plane.project(path);
      for (let i = 0; i + 3 < xy.length; i += 2) {
        if (grid.segmentWithin(xy[i]!, xy[i + 1]!, xy[i + 2]!, xy[i + 3]!, marginMeters) >= 0) return true;
      }
      return false;
    }),
  );
}
