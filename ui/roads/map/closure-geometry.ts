// Tests on the official geometry of a closed road section: the answer page,
// reading one line, cutting the closed stretch out of the road by its
// stations, and whether it runs along the route for a sustained distance.
import { isRecord } from '../../core/helpers';

/** [x, y]: grid metres (EPSG 3057) or [longitude, latitude] (WGS84). */
export type Position = readonly [number, number];
export type Line = readonly Position[];

export const MAX_LINE_VERTICES = 4000;
export const MAX_ROUTE_POINTS = 12_000;
const PROJECTION_TOLERANCE_M = 8;
const UNIQUENESS_M = 5;
const MIN_CLOSED_M = 150;
const CONTACT_M = 30;
const STEP_M = 20;
const TRIM_M = 150;
const REQUIRED_M = 150;

export class ClosureGeometryError extends Error {}

const fail = (message: string): never => { throw new ClosureGeometryError(message); };

/** The parsed page when it is complete, unambiguous and in the expected grid. */
export function checkPage(body: string, grid: 3057 | 4326): Record<string, unknown>[] {
  let page: unknown;
  try { page = JSON.parse(body); } catch { page = null; }
  const features = isRecord(page) ? page.features : undefined;
  const reference = isRecord(page) && isRecord(page.spatialReference) ? page.spatialReference : null;
  const ok = isRecord(page) && page.error === undefined && Array.isArray(features) && page.exceededTransferLimit !== true
    && reference !== null && (reference.wkid === grid || reference.latestWkid === grid) && features.length <= 2;
  if (!ok) fail('Official closure geometry page incomplete, ambiguous or wrong projection');
  return (features as unknown[]).map((feature) => (isRecord(feature) ? feature : {}));
}

export const inIceland = ([longitude, latitude]: Position): boolean =>
  longitude >= -25 && longitude <= -12 && latitude >= 63 && latitude <= 67;

/** The feature's single path of 2 to 4,000 finite pairs (inside Iceland when asked). */
export function readLine(feature: Record<string, unknown>, icelandBox: boolean): Position[] {
  const paths = isRecord(feature.geometry) ? feature.geometry.paths : undefined;
  const path = Array.isArray(paths) && paths.length === 1 ? paths[0] : undefined;
  const valid = Array.isArray(path) && path.length >= 2 && path.length <= MAX_LINE_VERTICES
    && path.every((p) => Array.isArray(p) && p.length >= 2 && Number.isFinite(p[0]) && Number.isFinite(p[1]));
  if (!valid) fail('Missing, multipart or malformed official road geometry');
  const line = (path as number[][]).map((p) => [p[0]!, p[1]!] as const);
  if (icelandBox && !line.every(inIceland)) fail('Official road geometry is not valid Icelandic WGS84');
  return line;
}

interface Projection {
  readonly segment: number;
  readonly fraction: number;
  readonly along: number;
}

function cumulative(line: Line): number[] {
  const out = [0];
  for (let i = 1; i < line.length; i += 1) out.push(out[i - 1]! + Math.hypot(line[i]![0] - line[i - 1]![0], line[i]![1] - line[i - 1]![1]));
  return out;
}

function project(point: Position, road: Line, along: readonly number[]): Projection {
  const candidates: { projection: Projection; distance: number }[] = [];
  for (let i = 0; i + 1 < road.length; i += 1) {
    const [ax, ay] = road[i]!;
    const [bx, by] = road[i + 1]!;
    const dx = bx - ax;
    const dy = by - ay;
    const squared = dx * dx + dy * dy;
    if (squared === 0) fail('Degenerate detailed geometry');
    const fraction = Math.min(1, Math.max(0, ((point[0] - ax) * dx + (point[1] - ay) * dy) / squared));
    const distance = Math.hypot(ax + dx * fraction - point[0], ay + dy * fraction - point[1]);
    if (distance <= PROJECTION_TOLERANCE_M) {
      candidates.push({ projection: { segment: i, fraction, along: along[i]! + Math.sqrt(squared) * fraction }, distance });
    }
  }
  const nearest = candidates.reduce<(typeof candidates)[number] | null>((best, c) => (!best || c.distance < best.distance ? c : best), null);
  if (!nearest || candidates.some((c) => Math.abs(c.projection.along - nearest.projection.along) > UNIQUENESS_M)) {
    fail('Status endpoint cannot be uniquely projected on detailed road');
  }
  return nearest!.projection;
}

const validLine = (line: Line): boolean => line.length >= 2 && line.length <= MAX_LINE_VERTICES;

/**
 * The closed stretch in WGS84: the status line's ends projected onto the road
 * in the grid, and the same stretch taken from the road's WGS84 twin.
 */
export function cutClosedStretch(status: Line, roadGrid: Line, roadWgs84: Line, fromStation: number, toStation: number): Position[] {
  const ok = validLine(status) && validLine(roadGrid) && validLine(roadWgs84) && roadGrid.length === roadWgs84.length
    && Number.isFinite(fromStation) && Number.isFinite(toStation) && fromStation >= 0 && toStation > fromStation
    && roadWgs84.every(inIceland);
  if (!ok) fail('Invalid or incomplete official status geometry');
  const along = cumulative(roadGrid);
  const first = project(status[0]!, roadGrid, along);
  const last = project(status[status.length - 1]!, roadGrid, along);
  const length = Math.abs(last.along - first.along);
  const stationed = toStation - fromStation;
  if (length < MIN_CLOSED_M || Math.abs(length - stationed) > Math.max(40, 0.015 * stationed)) {
    fail('Status endpoints differ from exact detailed road stationing');
  }
  const [earlier, later] = first.along <= last.along ? [first, last] : [last, first];
  const at = (p: Projection): Position => {
    const a = roadWgs84[p.segment]!;
    const b = roadWgs84[p.segment + 1]!;
    return [a[0] + (b[0] - a[0]) * p.fraction, a[1] + (b[1] - a[1]) * p.fraction];
  };
  const cut: Position[] = [at(earlier)];
  roadWgs84.forEach((vertex, i) => {
    if (along[i]! > earlier.along + 0.01 && along[i]! < later.along - 0.01) cut.push(vertex);
  });
  cut.push(at(later));
  const repeated = cut.some((p, i) => i > 0 && p[0] === cut[i - 1]![0] && p[1] === cut[i - 1]![1]);
  if (cut.length < 2 || repeated) fail('Extracted status polyline is not uniquely usable');
  return cut;
}

/**
 * The route's stretches near the line, each its own polyline (never joined
 * across a gap), thinned to every n-th point when still over the point limit.
 */
export function routeNear(line: Line, route: Line, margin: number): Position[][] {
  const lons = line.map((p) => p[0]);
  const lats = line.map((p) => p[1]);
  const [west, east, south, north] = [Math.min(...lons) - margin, Math.max(...lons) + margin, Math.min(...lats) - margin, Math.max(...lats) + margin];
  // A segment is near when its bounding box meets the box, so long sparse segments count too.
  const near = (a: Position, b: Position): boolean => Math.max(a[0], b[0]) >= west && Math.min(a[0], b[0]) <= east
    && Math.max(a[1], b[1]) >= south && Math.min(a[1], b[1]) <= north;
  const runs: Position[][] = [];
  let current: Position[] = [];
  route.forEach((point, i) => {
    const keep = (i > 0 && near(route[i - 1]!, point)) || (i + 1 < route.length && near(point, route[i + 1]!));
    if (keep) current.push(point);
    else if (current.length > 0) { runs.push(current); current = []; }
  });
  if (current.length > 0) runs.push(current);
  const count = runs.reduce((sum, run) => sum + run.length, 0);
  if (count <= MAX_ROUTE_POINTS) return runs;
  const stride = Math.ceil(count / MAX_ROUTE_POINTS);
  return runs.map((run) => run.filter((_, i) => i % stride === 0 || i === run.length - 1));
}

const CELL_M = 200;

/**
 * A lookup of the route's segments by 200 m cells, each segment filed in every
 * cell its box grown by the contact distance touches: a sample then tests only
 * the segments of its own cell, however long the route runs beside the line.
 */
function segmentGrid(runs: readonly (readonly Position[])[]): (x: number, y: number) => boolean {
  const cells = new Map<number, [Position, Position][]>();
  const key = (cx: number, cy: number): number => cx * 10_000_000 + cy;
  for (const run of runs) {
    for (let j = 0; j + 1 < run.length; j += 1) {
      const [a, b] = [run[j]!, run[j + 1]!];
      const [x0, x1] = [Math.floor((Math.min(a[0], b[0]) - CONTACT_M) / CELL_M), Math.floor((Math.max(a[0], b[0]) + CONTACT_M) / CELL_M)];
      const [y0, y1] = [Math.floor((Math.min(a[1], b[1]) - CONTACT_M) / CELL_M), Math.floor((Math.max(a[1], b[1]) + CONTACT_M) / CELL_M)];
      for (let cx = x0; cx <= x1; cx += 1) {
        for (let cy = y0; cy <= y1; cy += 1) {
          const list = cells.get(key(cx, cy));
          if (list) list.push([a, b]);
          else cells.set(key(cx, cy), [[a, b]]);
        }
      }
    }
  }
  return (x, y) => (cells.get(key(Math.floor(x / CELL_M), Math.floor(y / CELL_M))) ?? [])
    .some(([a, b]) => distanceToSegment(x, y, a, b) <= CONTACT_M);
}

function distanceToSegment(x: number, y: number, a: Position, b: Position): number {
  const dx = b[0] - a[0];
  const dy = b[1] - a[1];
  const squared = dx * dx + dy * dy;
  const t = squared === 0 ? 0 : Math.min(1, Math.max(0, ((x - a[0]) * dx + (y - a[1]) * dy) / squared));
  return Math.hypot(a[0] + dx * t - x, a[1] + dy * t - y);
}

/**
 * Whether the closed line (WGS84) runs within 30 m of the route for 150 m
 * away from its ends. A closed stretch shorter than 600 m asks proportionally
 * less (a quarter trimmed at each end, half of it in contact), so a short
 * verified closure is still drawn while a crossing road never is.
 */
export function hasSustainedContact(line: Line, route: Line): boolean {
  if (line.length < 2 || route.length < 2 || line.length > MAX_LINE_VERTICES) return false;
  // About 0.01° of margin (≈ 500 m) keeps every route segment that could come within 30 m.
  const nearRoute = routeNear(line, route, 0.01).filter((run) => run.length >= 2);
  if (nearRoute.length === 0) return false;
  const cos = Math.cos((line[0]![1] * Math.PI) / 180);
  const flat = (p: Position): Position => [p[0] * 111_320 * cos, p[1] * 111_132];
  const l = line.map(flat);
  const nearAny = segmentGrid(nearRoute.map((run) => run.map(flat)));
  const lengths = l.slice(1).map((p, i) => Math.hypot(p[0] - l[i]![0], p[1] - l[i]![1]));
  if (lengths.some((length) => length === 0)) return false;
  const total = lengths.reduce((sum, length) => sum + length, 0);
  if (total < MIN_CLOSED_M) return false;
  const trim = Math.min(TRIM_M, total / 4);
  const required = Math.min(REQUIRED_M, total / 2);
  let run = 0;
  let walked = 0;
  for (let i = 0; i < lengths.length; i += 1) {
    const [a, b] = [l[i]!, l[i + 1]!];
    const steps = Math.max(1, Math.ceil(lengths[i]! / STEP_M));
    const step = lengths[i]! / steps;
    for (let k = 1; k <= steps; k += 1) {
      const along = walked + step * k;
      if (along < trim || along > total - trim) { run = 0; continue; }
      const x = a[0] + ((b[0] - a[0]) * k) / steps;
      const y = a[1] + ((b[1] - a[1]) * k) / steps;
      run = nearAny(x, y) ? run + step : 0;
      if (run >= required - 1e-6) return true;
    }
    walked += lengths[i]!;
  }
  return false;
}
