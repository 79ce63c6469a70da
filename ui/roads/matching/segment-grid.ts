// A uniform grid over the segments of planar polylines: nearest-point and
// within-distance questions without looking at every segment.

export interface NearestOnLines {
  readonly distance: number;
  readonly path: number;
  readonly segment: number;
  /** Distance along that path to the foot of the perpendicular. */
  readonly along: number;
}

/** Distance from p to segment ab and the foot's fraction along it. */
export function pointSegment(px: number, py: number, ax: number, ay: number, bx: number, by: number): { d: number; t: number } {
  const dx = bx - ax;
  const dy = by - ay;
  const len2 = dx * dx + dy * dy;
  let t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  if (t < 0) t = 0;
  else if (t > 1) t = 1;
  return { d: Math.hypot(px - (ax + t * dx), py - (ay + t * dy)), t };
}

function segmentsCross(ax: number, ay: number, bx: number, by: number, cx: number, cy: number, dx: number, dy: number): boolean {
  const d1 = (dx - cx) * (ay - cy) - (dy - cy) * (ax - cx);
  const d2 = (dx - cx) * (by - cy) - (dy - cy) * (bx - cx);
  const d3 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  const d4 = (bx - ax) * (dy - ay) - (by - ay) * (dx - ax);
  return d1 * d2 < 0 && d3 * d4 < 0;
}

export class SegmentGrid {
  private readonly cells = new Map<number, number[]>();
  private readonly segPath: Int32Array;
  private readonly segIndex: Int32Array;
  private readonly cumulative: Float64Array[];
  private readonly stamp: Int32Array;
  private visit = 0;
  private readonly minCx: number;
  private readonly minCy: number;
  private readonly maxCx: number;
  private readonly maxCy: number;

  /** `paths` are flat [x0, y0, x1, y1, …] in metres. */
  constructor(private readonly paths: readonly Float64Array[], private readonly cellSize = 250) {
    let count = 0;
    for (const p of paths) count += Math.max(0, p.length / 2 - 1);
    this.segPath = new Int32Array(count);
    this.segIndex = new Int32Array(count);
    this.stamp = new Int32Array(count);
    this.cumulative = paths.map((p) => {
      const cum = new Float64Array(p.length / 2);
      for (let i = 1; i < cum.length; i += 1) cum[i] = cum[i - 1]! + Math.hypot(p[2 * i]! - p[2 * i - 2]!, p[2 * i + 1]! - p[2 * i - 1]!);
      return cum;
    });
    let minCx = Infinity, minCy = Infinity, maxCx = -Infinity, maxCy = -Infinity;
    let id = 0;
    paths.forEach((p, pathIndex) => {
      for (let i = 0; i + 3 < p.length; i += 2) {
        this.segPath[id] = pathIndex;
        this.segIndex[id] = i / 2;
        const x0 = Math.floor(Math.min(p[i]!, p[i + 2]!) / cellSize);
        const x1 = Math.floor(Math.max(p[i]!, p[i + 2]!) / cellSize);
        const y0 = Math.floor(Math.min(p[i + 1]!, p[i + 3]!) / cellSize);
        const y1 = Math.floor(Math.max(p[i + 1]!, p[i + 3]!) / cellSize);
        for (let cx = x0; cx <= x1; cx += 1) for (let cy = y0; cy <= y1; cy += 1) this.add(cx, cy, id);
        minCx = Math.min(minCx, x0); maxCx = Math.max(maxCx, x1); minCy = Math.min(minCy, y0); maxCy = Math.max(maxCy, y1);
        id += 1;
      }
    });
    this.minCx = minCx; this.minCy = minCy; this.maxCx = maxCx; this.maxCy = maxCy;
  }

  get segmentCount(): number {
    return this.segPath.length;
  }

  pathLength(path: number): number {
    const cum = this.cumulative[path]!;
    return cum[cum.length - 1] ?? 0;
  }

  private add(cx: number, cy: number, id: number): void {
    const key = cx * 1_000_003 + cy;
    const list = this.cells.get(key);
    if (list) list.push(id);
    else this.cells.set(key, [id]);
  }

  private cell(cx: number, cy: number): number[] | undefined {
    return this.cells.get(cx * 1_000_003 + cy);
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
    let best = Infinity, bestId = -1, bestT = 0;
    const visitCell = (cx: number, cy: number) => {
      const list = this.cell(cx, cy);
      if (!list) return;
      for (const id of list) {
        if (this.stamp[id] === this.visit) continue;
        this.stamp[id] = this.visit;
        const p = this.paths[this.segPath[id]!]!;
        const i = this.segIndex[id]! * 2;
        const { d, t } = pointSegment(px, py, p[i]!, p[i + 1]!, p[i + 2]!, p[i + 3]!);
        if (d < best || (d === best && id < bestId)) { best = d; bestId = id; bestT = t; }
      }
    };
    for (let r = first; r <= rings; r += 1) {
      const x0 = Math.max(ccx - r, this.minCx);
      const x1 = Math.min(ccx + r, this.maxCx);
      const y0 = Math.max(ccy - r, this.minCy);
      const y1 = Math.min(ccy + r, this.maxCy);
      for (let cx = x0; cx <= x1; cx += 1) {
        if (cx === ccx - r || cx === ccx + r) {
          for (let cy = y0; cy <= y1; cy += 1) visitCell(cx, cy);
        } else {
          if (ccy - r >= this.minCy) visitCell(cx, ccy - r);
          if (r > 0 && ccy + r <= this.maxCy) visitCell(cx, ccy + r);
        }
      }
      if (best <= r * this.cellSize) break;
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
        const list = this.cell(cx, cy);
        if (!list) continue;
        for (const id of list) {
          if (this.stamp[id] === this.visit) continue;
          this.stamp[id] = this.visit;
          const p = this.paths[this.segPath[id]!]!;
          const i = this.segIndex[id]! * 2;
          const cx0 = p[i]!, cy0 = p[i + 1]!, cx1 = p[i + 2]!, cy1 = p[i + 3]!;
          if (
            segmentsCross(ax, ay, bx, by, cx0, cy0, cx1, cy1) ||
            pointSegment(ax, ay, cx0, cy0, cx1, cy1).d <= radius ||
            pointSegment(bx, by, cx0, cy0, cx1, cy1).d <= radius ||
            pointSegment(cx0, cy0, ax, ay, bx, by).d <= radius ||
            pointSegment(cx1, cy1, ax, ay, bx, by).d <= radius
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
