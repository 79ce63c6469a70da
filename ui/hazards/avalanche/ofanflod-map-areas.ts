// What the avalanche-notice map draws: the notice's closed polygons and their
// colour. Kept apart from the map module so it can be read without a map.
import type { OfanflodEntry } from './ofanflod-types';

type Ring = Array<[number, number]>;

const AREA_COLORS: Readonly<Record<string, string>> = { yellow: '#facc15', orange: '#fb923c', red: '#ef4444', green: '#4ade80' };
const UNKNOWN_COLOR = '#94a3b8';

/** The area colour of a notice colour, in any case ("yellow" is the yellow area); grey otherwise. */
export function ofanflodAreaColor(warningColor: string | null): string {
  return AREA_COLORS[(warningColor ?? '').trim().toLowerCase()] ?? UNKNOWN_COLOR;
}

/** The same table as a map expression over the features' `warningColor`, compared without case. */
export const OFANFLOD_COLOR_EXPRESSION = [
  'match', ['downcase', ['get', 'warningColor']],
  ...Object.entries(AREA_COLORS).flat(),
  UNKNOWN_COLOR,
];

function closedInRange(polygon: readonly (readonly [number, number])[]): boolean {
  if (polygon.length < 4) return false;
  const first = polygon[0]!;
  const last = polygon[polygon.length - 1]!;
  return first[0] === last[0] && first[1] === last[1]
    && polygon.every(([latitude, longitude]) => Number.isFinite(latitude) && Number.isFinite(longitude)
      && Math.abs(latitude) <= 90 && Math.abs(longitude) <= 180);
}

/** One ring per polygon that is closed, in range and has four points or more; longitude first. */
export function ofanflodRings(entry: OfanflodEntry): Ring[] {
  return entry.polygons.filter(closedInRange).map((polygon) => polygon.map(([latitude, longitude]): [number, number] => [longitude, latitude]));
}
