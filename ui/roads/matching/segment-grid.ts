// A uniform grid over the segments of planar polylines: nearest-point and
// within-distance questions without looking at every segment.

export interface NearestOnLines {
  readonly distance: number;
  readonly path: number;
  readonly segment: number;
  /** Distance along that path to the foot of the perpendicular. */
  readonly along: number;
}

/** Distance from p to segment ab; the foot's fraction along it is left in `footT`. */
export let footT = 0;
export function pointSegment(px: number, py: number, ax: number, ay: number, bx: number, by: number): number {
  const dx = bx - ax;
  const dy = by - ay;
  const len2 = dx * dx + dy * dy;
  let t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  if (t < 0) t = 0;
  else if (t > 1) t = 1;
  footT = t;
  const ex = px - (ax + t * dx);
  const ey = py - (ay + t * dy);
  return Math.sqrt(ex * ex + ey * ey);
}

function segmentsCross(ax: number, ay: number, bx: number, by: number, cx: number, cy: number, dx: number, dy: number): boolean {
  const d1 = (dx - cx) * (ay - cy) - (dy - cy) * (ax - cx);
  const d2 = (dx - cx) * (by - cy) - (dy - cy) * (bx - cx);
  const d3 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  const d4 = (bx - ax) * (dy - ay) - (by - ay) * (dx - ax);
  return d1 * d2 < 0 && d3 * d4 < 0;
}

export class SegmentGrid {
  /** Segment ids cell by cell (row-major over the grid's extent), and where each cell's run starts. */
  private readonly cellStart: Int32Array;
  private readonly cellItems: Int32Array;
  private readonly segPath: Int32Array;
  private readonly segIndex: Int32Array;
  private readonly cumulative: Float64Array[];
  private readonly stamp: Int32Array;
  private visit = 0;
  private readonly minCx: number;
  private readonly minCy: number;
  private readonly maxCx: number;
  private readonly maxCy: number;
  private readonly width: number;
  private readonly cellSize: number;

  /** `paths` are flat [x0, y0, x1, y1, …] in metres. */
  constructor(private readonly paths: readonly Float64Array[], cellSize = 250) {
    let count = 0;
    let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    for (const p of paths) {
      count += Math.max(0, p.length / 2 - 1);
      for (let i = 0; i < p.length; i += 2) {
        minX = Math.min(minX, p[i]!); maxX = Math.max(maxX, p[i]!);
        minY = Math.min(minY, p[i + 1]!); maxY = Math.max(maxY, p[i + 1]!);
      }
    }
    // A wide extent gets coarser cells, so the grid stays a few hundred thousand cells at most.
    let size = cellSize;
    while (count > 0 && ((maxX - minX) / size + 1) * ((maxY - minY) / size + 1) > 250_000) size *= 2;
    this.cellSize = size;
    this.segPath = new Int32Array(count);
    this.segIndex = new Int32Array(count);
    this.stamp = new Int32Array(count);
    this.cumulative = paths.map((p) => {
      const cum = new Float64Array(p.length / 2);
      for (let i = 1; i < cum.length; i += 1) cum[i] = cum[i - 1]! + Math.hypot(p[2 * i]! - p[2 * i - 2]!, p[2 * i + 1]! - p[2 * i - 1]!);
      return cum;
    });
    this.minCx = count ? Math.floor(minX / size) : 0;
    this.minCy = count ? Math.floor(minY / size) : 0;
    this.maxCx = count ? Math.floor(maxX / size) : -1;
    this.maxCy = count ? Math.floor(maxY / size) : -1;
    this.width = this.maxCx - this.minCx + 1;
    const cells = Math.max(0, this.width * (this.maxCy - this.minCy + 1));
    const counts = new Int32Array(cells + 1);
    const each = (visit: (cell: number, id: number) => void) => {
      let id = 0;
      paths.forEach((p, pathIndex) => {
        for (let i = 0; i + 3 < p.length; i += 2) {
          this.segPath[id] = pathIndex;
          this.segIndex[id] = i / 2;
          const x0 = Math.floor(Math.min(p[i]!, p[i + 2]!) / size) - this.minCx;
          const x1 = Math.floor(Math.max(p[i]!, p[i + 2]!) / size) - this.minCx;
          const y0 = Math.floor(Math.min(p[i + 1]!, p[i + 3]!) / size) - this.minCy;
          const y1 = Math.floor(Math.max(p[i + 1]!, p[i + 3]!) / size) - this.minCy;
          for (let cy = y0; cy <= y1; cy += 1) for (let cx = x0; cx <= x1; cx += 1) visit(cy * this.width + cx, id);
          id += 1;
        }
      });
    };
    each((cell) => (counts[cell + 1]! += 1));
    for (let c = 0; c < cells; c += 1) counts[c + 1]! += counts[c]!;
    this.cellStart = counts;
    this.cellItems = new Int32Array(counts[cells] ?? 0);
    const fill = counts.slice(0, cells);
    each((cell, id) => (this.cellItems[fill[cell]!++] = id));
  }

  get segmentCount(): number {
    return this.segPath.length;
  }

  pathLength(path: number): number {
    const cum = this.cumulative[path]!;
    return cum[cum.length - 1] ?? 0;
  }

  /** The nearest point over all paths; ties go to the first path and segment. */
  nearest(px: number, py: number): NearestOnLines | null {
    if (this.segPath.length === 0) return this.nearestPoint(px, py);
    this.visit += 1;
    const ccx = Math.floor(px / this.cellSize);
    const ccy = Math.floor(py / this.cellSize);
    const rings = Math.max(Math.abs(ccx - this.minCx), Math.abs(ccx - this.maxCx), Math.abs(ccy - this.minCy), Math.abs(ccy - this.maxCy));
    // Rings that miss the grid hold nothing: start at the first one that reaches it.
    const first = Math.max(0, this.minCx - ccx, ccx - this.maxCx, this.minCy - ccy, ccy - this.maxCy);
    this.best = Infinity;
    this.bestId = -1;
    this.bestT = 0;
    let cellsVisited = 0;
    for (let r = first; r <= rings; r += 1) {
      // Far from every segment, rings of empty cells cost more than a coarser grid or a look at each segment.
      if (cellsVisited > 48 || cellsVisited > this.segPath.length) return this.far(px, py);
      cellsVisited += r === 0 ? 1 : 8 * r;
      const x0 = Math.max(ccx - r, this.minCx);
      const x1 = Math.min(ccx + r, this.maxCx);
      const y0 = Math.max(ccy - r, this.minCy);
      const y1 = Math.min(ccy + r, this.maxCy);
      for (let cx = x0; cx <= x1; cx += 1) {
        if (cx === ccx - r || cx === ccx + r) {
          for (let cy = y0; cy <= y1; cy += 1) this.visitCell(cx, cy, px, py);
        } else {
          if (ccy - r >= this.minCy) this.visitCell(cx, ccy - r, px, py);
          if (r > 0 && ccy + r <= this.maxCy) this.visitCell(cx, ccy + r, px, py);
        }
      }
      // Every cell not yet seen lies outside this block of rings.
      const size = this.cellSize;
      const reach = Math.min(px - (ccx - r) * size, (ccx + r + 1) * size - px, py - (ccy - r) * size, (ccy + r + 1) * size - py);
      if (this.best <= reach) break;
    }
    const best = this.best;
    const bestId = this.bestId;
    const bestT = this.bestT;
    if (bestId < 0) return null;
    const path = this.segPath[bestId]!;
    const segment = this.segIndex[bestId]!;
    const cum = this.cumulative[path]!;
    return { distance: best, path, segment, along: cum[segment]! + bestT * (cum[segment + 1]! - cum[segment]!) };
  }

  private best = Infinity;
  private bestId = -1;
  private bestT = 0;

  private visitCell(cx: number, cy: number, px: number, py: number): void {
    const cell = (cy - this.minCy) * this.width + (cx - this.minCx);
    const end = this.cellStart[cell + 1]!;
    for (let k = this.cellStart[cell]!; k < end; k += 1) {
      const id = this.cellItems[k]!;
      if (this.stamp[id] === this.visit) continue;
      this.stamp[id] = this.visit;
      const p = this.paths[this.segPath[id]!]!;
      const i = this.segIndex[id]! * 2;
      const d = pointSegment(px, py, p[i]!, p[i + 1]!, p[i + 2]!, p[i + 3]!);
      if (d < this.best || (d === this.best && id < this.bestId)) {
        this.best = d;
        this.bestId = id;
        this.bestT = footT;
      }
    }
  }

  private coarse: SegmentGrid | null = null;

  private far(px: number, py: number): NearestOnLines | null {
    if (this.segPath.length <= 256 || this.cellSize >= 4000) return this.scan(px, py);
    this.coarse ??= new SegmentGrid(this.paths, this.cellSize * 8);
    return this.coarse.nearest(px, py);
  }

  /** Every segment in order: the same answer as the rings, for a point far from them all. */
  private scan(px: number, py: number): NearestOnLines | null {
    let best = Infinity;
    let bestId = -1;
    let bestT = 0;
    for (let id = 0; id < this.segPath.length; id += 1) {
      const p = this.paths[this.segPath[id]!]!;
      const i = this.segIndex[id]! * 2;
      const d = pointSegment(px, py, p[i]!, p[i + 1]!, p[i + 2]!, p[i + 3]!);
      if (d < best) {
        best = d;
        bestId = id;
        bestT = footT;
      }
    }
    if (bestId < 0) return null;
    const path = this.segPath[bestId]!;
    const segment = this.segIndex[bestId]!;
    const cum = this.cumulative[path]!;
    return { distance: best, path, segment, along: cum[segment]! + bestT * (cum[segment + 1]! - cum[segment]!) };
  }

  /** Paths of a single point: the distance to the first such point. */
  private nearestPoint(px: number, py: number): NearestOnLines | null {
    let best: NearestOnLines | null = null;
    this.paths.forEach((p, path) => {
      if (p.length < 2) return;
      const d = Math.hypot(px - p[0]!, py - p[1]!);
      if (!best || d < best.distance) best = { distance: d, path, segment: 0, along: 0 };
    });
    return best;
  }

  /** Whether segment ab comes within `radius` of any indexed segment; the first such segment's id, else -1. */
  segmentWithin(ax: number, ay: number, bx: number, by: number, radius: number): number {
    this.visit += 1;
    const x0 = Math.floor((Math.min(ax, bx) - radius) / this.cellSize);
    const x1 = Math.floor((Math.max(ax, bx) + radius) / this.cellSize);
    const y0 = Math.floor((Math.min(ay, by) - radius) / this.cellSize);
    const y1 = Math.floor((Math.max(ay, by) + radius) / this.cellSize);
    for (let cx = Math.max(x0, this.minCx); cx <= Math.min(x1, this.maxCx); cx += 1) {
      for (let cy = Math.max(y0, this.minCy); cy <= Math.min(y1, this.maxCy); cy += 1) {
        const cell = (cy - this.minCy) * this.width + (cx - this.minCx);
        const end = this.cellStart[cell + 1]!;
        for (let k = this.cellStart[cell]!; k < end; k += 1) {
          const id = this.cellItems[k]!;
          if (this.stamp[id] === this.visit) continue;
          this.stamp[id] = this.visit;
          const p = this.paths[this.segPath[id]!]!;
          const i = this.segIndex[id]! * 2;
          const cx0 = p[i]!, cy0 = p[i + 1]!, cx1 = p[i + 2]!, cy1 = p[i + 3]!;
          if (
            segmentsCross(ax, ay, bx, by, cx0, cy0, cx1, cy1) ||
            pointSegment(ax, ay, cx0, cy0, cx1, cy1) <= radius ||
            pointSegment(bx, by, cx0, cy0, cx1, cy1) <= radius ||
            pointSegment(cx0, cy0, ax, ay, bx, by) <= radius ||
            pointSegment(cx1, cy1, ax, ay, bx, by) <= radius
          ) return id;
        }
      }
    }
    return -1;
  }

  /** Bearing of a segment in degrees clockwise from north, or null when its ends coincide. */
  segmentBearing(path: number, segment: number): number | null {
    const p = this.paths[path]!;
    const i = segment * 2;
    if (i + 3 >= p.length) return null;
    const dx = p[i + 2]! - p[i]!;
    const dy = p[i + 3]! - p[i + 1]!;
    if (dx === 0 && dy === 0) return null;
    return ((Math.atan2(dx, dy) * 180) / Math.PI + 360) % 360;
  }
}
