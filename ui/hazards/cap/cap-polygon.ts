// The polygon rule of the warning feed: "lat,lon lat,lon …", closed. A text
// that breaks the rule anywhere gives no polygon at all rather than a guess.

/** One polygon as the feed writes it: latitude-longitude pairs, first equal to last. */
export type CapPolygon = Array<[latitude: number, longitude: number]>;

const NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

export function parseCapPolygon(text: unknown): CapPolygon {
  if (typeof text !== 'string') return [];
  const trimmed = text.trim();
  if (trimmed === '') return [];
  const points: CapPolygon = [];
  for (const token of trimmed.split(/\s+/)) {
    const parts = token.split(',');
    if (parts.length !== 2 || !NUMBER.test(parts[0]!) || !NUMBER.test(parts[1]!)) return [];
    const latitude = Number(parts[0]);
    const longitude = Number(parts[1]);
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) return [];
    if (Math.abs(latitude) > 90 || Math.abs(longitude) > 180) return [];
    points.push([latitude, longitude]);
  }
  if (points.length < 4) return [];
  const first = points[0]!;
  const last = points[points.length - 1]!;
  if (first[0] !== last[0] || first[1] !== last[1]) return [];
  return points;
}

/** Every polygon of a record's `polygon` field (a text or a list of texts); broken ones are left out. */
export function parseCapPolygons(value: unknown): CapPolygon[] {
  const texts = Array.isArray(value) ? value : [value];
  return texts.map(parseCapPolygon).filter((polygon) => polygon.length > 0);
}
