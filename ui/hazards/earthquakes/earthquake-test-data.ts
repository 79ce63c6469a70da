// Real-shaped features of the IMO earthquake feed for the tests.
export const NOW = new Date('2026-11-20T14:12:00.000Z');

export interface FeatureInput {
  magnitude?: unknown;
  region?: unknown;
  hoursAgo?: number;
  time?: unknown;
  coordinates?: unknown;
  depth?: unknown;
}

export function feature(input: FeatureInput = {}): Record<string, unknown> {
  const time = input.time ?? new Date(NOW.getTime() - (input.hoursAgo ?? 1) * 3_600_000).toISOString().replace('Z', '123Z');
  return {
    type: 'Feature',
    geometry: { type: 'Point', coordinates: input.coordinates ?? [-22.384, 63.861] },
    properties: {
      event_id: '12345678',
      time,
      magnitude: input.magnitude ?? 1.2,
      depth: input.depth ?? 4.5,
      region: input.region === undefined ? '3,4 km NA af Grindavík' : input.region,
      type: 'earthquake',
      evaluation_mode: 'automatic',
      updated_time: time,
    },
  };
}

export function collection(features: unknown[] | null): Record<string, unknown> {
  return { type: 'FeatureCollection', features };
}
