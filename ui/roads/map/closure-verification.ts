// Verifying a reported closure afresh before it is drawn as a red line: the
// road status by its exact id must still be closed, recent and stationed on
// one road section, and the cut stretch must run along the route.
import { isRecord, withTimeout } from '../../core/helpers';
import { RoadGeometryTransport, VegagerdinTransport } from '../../core/transport';
import { isSegmentId, quoteWhereValue, whereIdEquals } from '../arcgis';
import type { JourneyResult } from '../journey/model';
import { checkPage, cutClosedStretch, hasSustainedContact, readLine, type Position } from './closure-geometry';

export interface VerifiedClosedLine {
  readonly sourceId: string;
  readonly roadNumber: string;
  readonly roadSection: string;
  readonly status: 'Lokað' | 'Ófært';
  readonly officialStations: { readonly start: number; readonly end: number };
  readonly officialObjectId: number;
  readonly recordedAt: string;
  readonly exportedAt: string;
  readonly line: readonly Position[];
}

export interface ClosureSources {
  status(query: URLSearchParams, signal?: AbortSignal): Promise<{ status: number; body: string }>;
  geometry(query: URLSearchParams, signal?: AbortSignal): Promise<{ status: number; body: string }>;
}

export type ClosureDiagnostics = (code: string, detail: string) => void;

const MAX_IDS = 6;
const MAX_EXPORT_AGE_MS = 3 * 3_600_000;
const SKEW_MS = 5 * 60_000;
const TIMEOUT_MS = 15_000;
const STATUS_FIELDS = 'OBJECTID,IDBUTUR,IDKAFLI,NRVEGUR,NRKAFLI,UPPH_STOD,ENDA_STOD,AST1_LITUR,DB_MODIFY,TIMIKEYRSLA';
const CLOSED_COLOURS: Readonly<Record<string, VerifiedClosedLine['status']>> = { '#FF8000': 'Lokað', '#FF0000': 'Ófært' };

export function defaultClosureSources(): ClosureSources {
  const status = new VegagerdinTransport();
  const geometry = new RoadGeometryTransport();
  const limit = <T>(run: (signal: AbortSignal) => Promise<T>, signal?: AbortSignal): Promise<T> =>
    withTimeout(run, 'Vegagerdin request timed out after 15 seconds.', signal, TIMEOUT_MS);
  return {
    status: (query, signal) => limit((limited) => status.getJson('road-status', query, limited), signal),
    geometry: (query, signal) => limit((limited) => geometry.getJson(query, limited), signal),
  };
}

interface ClosureGroup {
  readonly sourceId: string;
  /** The latest recorded time of the group's records, or NaN. */
  readonly recordedAt: number;
  readonly stale: boolean;
}

/** The result's closures and closed or impassable stretches from the road administration, by source id. */
export function closureGroups(result: JourneyResult): ClosureGroup[] {
  const records = [
    ...result.criticalEvents.filter((event) => event.type === 'road-closed' || event.type === 'impassable'),
    ...result.roadConditions.filter((condition) => condition.level === 'closed' || condition.level === 'impassable'),
  ].filter((record) => record.source === 'vegagerdin' && (record.freshness === 'current' || record.freshness === 'stale') && isSegmentId(record.sourceId));
  const groups = new Map<string, { recordedAt: number; stale: boolean }>();
  for (const record of records) {
    const at = record.recordedAt === null ? Number.NaN : Date.parse(record.recordedAt);
    const group = groups.get(record.sourceId) ?? { recordedAt: Number.NaN, stale: false };
    if (Number.isFinite(at) && !(at <= group.recordedAt)) group.recordedAt = at;
    group.stale ||= record.freshness === 'stale';
    groups.set(record.sourceId, group);
  }
  return [...groups].map(([sourceId, group]) => ({ sourceId, ...group }));
}

class Skip extends Error {
  constructor(readonly code: string, detail = '') { super(detail); }
}

const text = (value: unknown): string | null => (typeof value === 'string' && value.trim() !== '' ? value : null);
const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

function statusQuery(sourceId: string, now: number): URLSearchParams {
  return new URLSearchParams([
    ['where', whereIdEquals('IDBUTUR', sourceId)], ['outFields', STATUS_FIELDS], ['outSR', '3057'], ['returnGeometry', 'true'],
    ['returnZ', 'false'], ['resultRecordCount', '2'], ['f', 'json'], ['_', String(now)],
  ]);
}

function geometryQuery(roadNumber: string, roadSection: string, sectionId: number, grid: '3057' | '4326'): URLSearchParams {
  return new URLSearchParams([
    ['where', `NRVEGUR=${quoteWhereValue(roadNumber)} AND NRKAFLI=${quoteWhereValue(roadSection)} AND IDKAFLI=${sectionId}`],
    ['outFields', 'OBJECTID,NRVEGUR,NRKAFLI,IDKAFLI'], ['outSR', grid], ['returnGeometry', 'true'], ['returnZ', 'false'],
    ['resultRecordCount', '2'], ['f', 'json'],
  ]);
}

function onePage(response: { status: number; body: string }, grid: 3057 | 4326, httpCode: string, countCode: string): Record<string, unknown> {
  if (response.status !== 200) throw new Skip(httpCode, `HTTP ${response.status}`);
  const features = checkPage(response.body, grid);
  if (features.length !== 1) throw new Skip(countCode, `${features.length} features`);
  return features[0]!;
}

async function verifyOne(group: ClosureGroup, route: readonly Position[], sources: ClosureSources, now: number, signal: AbortSignal | undefined, report: ClosureDiagnostics): Promise<VerifiedClosedLine> {
  if (!Number.isFinite(group.recordedAt)) throw new Skip('MISSING_RECORDED_AT');
  if (group.stale) report('REFETCH_STALE_ALERT_BY_EXACT_ID', group.sourceId);
  const statusFeature = onePage(await sources.status(statusQuery(group.sourceId, now), signal), 3057, 'STATUS_HTTP_FAILURE', 'STATUS_FEATURE_COUNT');
  const a = isRecord(statusFeature.attributes) ? statusFeature.attributes : {};
  const roadNumber = text(a.NRVEGUR);
  const roadSection = text(a.NRKAFLI);
  const [sectionId, from, to, modified, exported] = [a.IDKAFLI, a.UPPH_STOD, a.ENDA_STOD, a.DB_MODIFY, a.TIMIKEYRSLA].map(finite);
  const consistent = String(a.IDBUTUR) === group.sourceId && roadNumber !== null && roadSection !== null
    && sectionId != null && from != null && to != null && modified != null && exported != null
    && from >= 0 && to > from && modified >= group.recordedAt - 1000 && modified <= now + SKEW_MS
    && exported >= modified && exported <= now + SKEW_MS;
  if (!consistent) throw new Skip('STATUS_ID_STATION_OR_SNAPSHOT_MISMATCH');
  const status = CLOSED_COLOURS[String(a.AST1_LITUR ?? '').toUpperCase()];
  if (!status) throw new Skip('STATUS_NO_LONGER_CLOSED', String(a.AST1_LITUR));
  if (now - exported! > MAX_EXPORT_AGE_MS) throw new Skip('OFFICIAL_EXPORT_TOO_OLD');
  report('FRESH_OFFICIAL_EXPORT_STILL_CLOSED', group.sourceId);
  const statusLine = readLine(statusFeature, false);
  const [gridAnswer, wgsAnswer] = await Promise.all([
    sources.geometry(geometryQuery(roadNumber!, roadSection!, sectionId!, '3057'), signal),
    sources.geometry(geometryQuery(roadNumber!, roadSection!, sectionId!, '4326'), signal),
  ]);
  const gridFeature = onePage(gridAnswer, 3057, 'GEOMETRY_HTTP_FAILURE', 'GEOMETRY_FEATURE_COUNT');
  const wgsFeature = onePage(wgsAnswer, 4326, 'GEOMETRY_HTTP_FAILURE', 'GEOMETRY_FEATURE_COUNT');
  const same = [gridFeature, wgsFeature].every((feature) => {
    const f = isRecord(feature.attributes) ? feature.attributes : {};
    return f.NRVEGUR === a.NRVEGUR && f.NRKAFLI === a.NRKAFLI && f.IDKAFLI === a.IDKAFLI;
  });
  const objectId = finite(isRecord(gridFeature.attributes) ? gridFeature.attributes.OBJECTID : null);
  const twinId = finite(isRecord(wgsFeature.attributes) ? wgsFeature.attributes.OBJECTID : null);
  if (!same || objectId === null || objectId !== twinId) throw new Skip('GEOMETRY_ROAD_ID_MISMATCH');
  const line = cutClosedStretch(statusLine, readLine(gridFeature, false), readLine(wgsFeature, true), from!, to!);
  if (!hasSustainedContact(line, route)) throw new Skip('NO_SUSTAINED_ROUTE_CONTACT');
  report('VERIFIED_CLOSED_LINE', `${group.sourceId}: ${line.length} vertices`);
  return {
    sourceId: group.sourceId, roadNumber: roadNumber!, roadSection: roadSection!, status,
    officialStations: { start: from!, end: to! }, officialObjectId: objectId,
    recordedAt: new Date(modified!).toISOString(), exportedAt: new Date(exported!).toISOString(), line,
  };
}

export interface VerifyOptions {
  readonly sources?: ClosureSources;
  readonly now?: number;
  readonly signal?: AbortSignal;
  readonly diagnostics?: ClosureDiagnostics;
}

/** The closed lines that passed every test; each id that fails any is skipped alone. */
export async function verifyClosures(result: JourneyResult, options: VerifyOptions = {}): Promise<VerifiedClosedLine[]> {
  const groups = closureGroups(result);
  if (groups.length === 0 || groups.length > MAX_IDS) return [];
  const sources = options.sources ?? defaultClosureSources();
  const now = options.now ?? Date.now();
  const report = options.diagnostics ?? (() => undefined);
  const route = result.route.geometry.points.map((p) => [p.longitude, p.latitude] as const);
  const lines: VerifiedClosedLine[] = [];
  for (const group of groups) {
    options.signal?.throwIfAborted();
    try {
      lines.push(await verifyOne(group, route, sources, now, options.signal, report));
    } catch (error) {
      options.signal?.throwIfAborted();
      if (error instanceof Skip) report(error.code, `${group.sourceId} ${error.message}`.trim());
      else report('VERIFICATION_FAILED', `${group.sourceId} ${error instanceof Error ? error.message : String(error)}`);
    }
  }
  return lines;
}
