// Matching a station to its official road-status segment: exactly one segment
// of the same road and section, or none at all.

import type { RoadStatusSegment } from './road-status-segment';
import type { RoadIdentity } from './road-status-provider';

export type RoadMatchReason = 'exact-road-and-section' | 'station-road-identity-missing' | 'ambiguous-road-and-section-match' | 'no-exact-road-and-section-match';

export interface RoadMatch {
  segment: RoadStatusSegment | null;
  reason: RoadMatchReason;
}

/** A road number or section as the layer's rows are compared: trimmed, upper-cased, blank as missing. */
export const roadIdentityKey = (value: string | null | undefined): string | null => {
  if (typeof value !== 'string') return null;
  const text = value.trim().toLocaleUpperCase('is-IS');
  return text === '' ? null : text;
};

export function matchStationToSegment(station: RoadIdentity, segments: readonly RoadStatusSegment[]): RoadMatch {
  const road = roadIdentityKey(station.roadNumber);
  const section = roadIdentityKey(station.roadSection);
  if (road === null || section === null) return { segment: null, reason: 'station-road-identity-missing' };
  const matches = segments.filter((segment) => roadIdentityKey(segment.roadNumber) === road && roadIdentityKey(segment.roadSection) === section);
  if (matches.length === 1) return { segment: matches[0]!, reason: 'exact-road-and-section' };
  return { segment: null, reason: matches.length > 1 ? 'ambiguous-road-and-section-match' : 'no-exact-road-and-section-match' };
}
