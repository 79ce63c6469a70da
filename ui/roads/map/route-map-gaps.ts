// The stretches of the route with no known road condition, as lines to draw
// grey over the route: a bright route line must not read as a clear road
// where nothing is known.
import { NO_DATA_SOURCE_PREFIX } from '../assessment';
import type { JourneyResult, RoutePoint } from '../journey/model';
import { haversineMeters } from '../journey/route-geometry';

type Position = readonly [number, number];
const MIN_GAP_M = 100;

/** [start, end] in the route's distance scale where no condition of a known level lies. */
export function unknownStretches(result: JourneyResult): [number, number][] {
  const total = result.route.totalDistanceMeters;
  if (!Number.isFinite(total) || total <= 0) return [];
  const known = result.roadConditions
    .filter((c) => c.level !== 'unknown' && !c.sourceId.startsWith(NO_DATA_SOURCE_PREFIX) && c.routeEndMeters > c.routeStartMeters)
    .map((c) => [Math.max(0, c.routeStartMeters), Math.min(total, c.routeEndMeters)] as const)
    .sort((a, b) => a[0] - b[0]);
  const gaps: [number, number][] = [];
  let reached = 0;
  for (const [start, end] of known) {
    if (start - reached >= MIN_GAP_M) gaps.push([reached, start]);
    reached = Math.max(reached, end);
  }
  if (total - reached >= MIN_GAP_M) gaps.push([reached, total]);
  return gaps;
}

/** The route's geometry cut to each stretch, its distances scaled to the route's own total. */
export function stretchLines(points: readonly RoutePoint[], total: number, stretches: readonly [number, number][]): Position[][] {
  if (points.length < 2 || stretches.length === 0) return [];
  const along = [0];
  for (let i = 1; i < points.length; i += 1) along.push(along[i - 1]! + haversineMeters(points[i - 1]!, points[i]!));
  const scale = along[along.length - 1]! > 0 ? total / along[along.length - 1]! : 0;
  const at = (meters: number): Position => {
    const target = meters / (scale || 1);
    let i = 1;
    while (i < along.length - 1 && along[i]! < target) i += 1;
    const [a, b] = [points[i - 1]!, points[i]!];
    const span = along[i]! - along[i - 1]!;
    const f = span > 0 ? Math.min(1, Math.max(0, (target - along[i - 1]!) / span)) : 0;
    return [a.longitude + (b.longitude - a.longitude) * f, a.latitude + (b.latitude - a.latitude) * f];
  };
  return stretches.map(([start, end]) => {
    const inside = points.filter((_, i) => along[i]! * scale > start && along[i]! * scale < end).map((p) => [p.longitude, p.latitude] as const);
    return [at(start), ...inside, at(end)];
  }).filter((line) => line.length >= 2);
}
