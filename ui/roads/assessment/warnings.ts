// The Met Office's active warnings along the route. A warning is placed by
// its CAP polygons (the route's stretch inside or near them); without one by
// its area names at the checkpoints; a warning with neither is "possible"
// for the whole route and says its place is unconfirmed. Cancelled and
// expired warnings are left out, and one whose polygons miss the route too.

import type { JourneyCheckpoint, JourneyRoute } from '../journey/model';
import { areaNames, capText, capTime, fetchActiveCapFeed, hasCategory, isCapRecord, parseCapPolygons, type CapRecord } from '../../hazards/cap';
import { freshnessOf } from './freshness';
import type { Confidence, OfficialWarning, WarningSourceRecord, WarningTemporalStatus } from './records';
import { windowNear } from './road-placement';
import { stretchNearPolygons } from './route-geometry';
import { GEOMETRY_PROXIMITY_TOLERANCE_METERS, WARNING_FRESHNESS_LIMIT_MS } from './settings';

export const IMO_WARNING_SOURCE = 'Veðurstofa Íslands';

export interface WarningRecordSource {
  getOfficialWarningRecords(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<readonly WarningSourceRecord[]>;
}

const iso = (ms: number | null): string | null => (ms === null ? null : new Date(ms).toISOString());

/** The feed's weather records as warning records; the feed's one record per alert and area is merged per alert. */
export function readWarningRecords(feed: readonly unknown[]): WarningSourceRecord[] {
  const kept = feed.filter((r): r is CapRecord => isCapRecord(r) && hasCategory(r, 'met')
    && (capText(r, 'msgtype') ?? '').toLowerCase() !== 'cancel');
  const byId = new Map<string, WarningSourceRecord>();
  kept.forEach((r, index) => {
    const sourceId = capText(r, 'identifier') ?? `imo-cap-${index}`;
    const record: WarningSourceRecord = {
      sourceId,
      title: capText(r, 'headline_is') ?? capText(r, 'event_is') ?? 'Veðurviðvörun',
      description: capText(r, 'description_is') ?? '',
      category: capText(r, 'event_is'),
      officialSeverity: capText(r, 'severity') ?? 'unknown',
      issuedAt: iso(capTime(r, 'sent')),
      validFrom: iso(capTime(r, 'onset')),
      validTo: iso(capTime(r, 'expires')),
      areaNames: areaNames(r.geocode_is),
      location: null,
      polygons: parseCapPolygons(r.polygon),
      source: IMO_WARNING_SOURCE,
    };
    const earlier = byId.get(sourceId);
    byId.set(sourceId, earlier
      ? {
        ...earlier,
        areaNames: [...new Set([...earlier.areaNames, ...record.areaNames])],
        polygons: [...(earlier.polygons ?? []), ...(record.polygons ?? [])],
      }
      : record);
  });
  return [...byId.values()];
}

export class LiveWarningRecords implements WarningRecordSource {
  constructor(private readonly fetchFeed: (signal?: AbortSignal) => Promise<readonly unknown[]> = (signal) => fetchActiveCapFeed({ signal })) {}

  async getOfficialWarningRecords(_route: JourneyRoute, _checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<WarningSourceRecord[]> {
    return readWarningRecords(await this.fetchFeed(signal));
  }
}

export function temporalStatusOf(record: Pick<WarningSourceRecord, 'validFrom' | 'validTo'>, now: number): WarningTemporalStatus {
  if (record.validFrom === null) return 'unknown';
  const from = Date.parse(record.validFrom);
  if (!Number.isFinite(from)) return 'unknown';
  if (now < from) return 'upcoming';
  if (record.validTo !== null && Date.parse(record.validTo) < now) return 'expired';
  return 'active';
}

interface WarningPlace { start: number; end: number; confidence: Confidence }

function placeWarning(record: WarningSourceRecord, route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[]): WarningPlace | null {
  const polygons = record.polygons ?? [];
  if (polygons.length > 0) {
    const stretch = stretchNearPolygons(route, polygons, GEOMETRY_PROXIMITY_TOLERANCE_METERS);
    return stretch ? { ...stretch, confidence: 'confirmed' } : null;
  }
  const names = new Set(record.areaNames.map((n) => n.trim().toLowerCase()));
  const named = checkpoints.filter((c) => names.has(c.name.trim().toLowerCase())).map((c) => c.routePositionMeters);
  if (named.length > 0) return { start: Math.min(...named), end: Math.max(...named), confidence: 'confirmed' };
  const near = windowNear(route, record.location);
  if (near) return { ...near, confidence: 'probable' };
  return { start: 0, end: route.totalDistanceMeters, confidence: 'possible' };
}

export function toOfficialWarnings(
  records: readonly WarningSourceRecord[],
  route: JourneyRoute,
  checkpoints: readonly JourneyCheckpoint[],
  now: number,
): OfficialWarning[] {
  const warnings: OfficialWarning[] = [];
  for (const record of records) {
    const temporalStatus = temporalStatusOf(record, now);
    if (temporalStatus === 'expired') continue;
    const place = placeWarning(record, route, checkpoints);
    if (place === null) continue;
    warnings.push({
      id: `official-warning-${record.source}-${record.sourceId}`,
      title: record.title,
      description: record.description,
      category: record.category,
      officialSeverity: record.officialSeverity,
      issuedAt: record.issuedAt,
      validFrom: record.validFrom,
      validTo: record.validTo,
      routeStartMeters: place.start,
      routeEndMeters: place.end,
      locationDescription: record.areaNames.length > 0 ? record.areaNames.join(', ') : null,
      source: record.source,
      sourceId: record.sourceId,
      confidence: place.confidence,
      freshness: freshnessOf(record.issuedAt, now, WARNING_FRESHNESS_LIMIT_MS),
      temporalStatus,
    });
  }
  return warnings;
}
