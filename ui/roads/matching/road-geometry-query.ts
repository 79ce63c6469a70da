// The road-network geometry inside one rectangle, page by page.
import { errorText, isAbortError, isRecord } from '../../core/helpers';
import { arcgisServiceError } from '../arcgis';
import type { RoadGeometrySegment } from './attribution';
import { readRoadFeature, sourceIdOf } from './feature-reader';
import type { Box } from './geo';
import { GEOMETRY_MAX_PAGES, GEOMETRY_PAGE_SIZE } from './settings';
import { issue, type StageIssue } from './stage';

/** What the stage needs of the transport; `RoadGeometryTransport` is one. */
export interface RoadGeometryFetcher {
  getJson(query: URLSearchParams, signal?: AbortSignal): Promise<{ status: number; body: string }>;
}

export interface RoadGeometryQueryResult {
  readonly source: 'arcgis';
  readonly status: 'complete' | 'partial';
  readonly fetchedAt: string;
  readonly receivedFeatureCount: number;
  readonly acceptedFeatureCount: number;
  readonly rejectedFeatureCount: number;
  readonly warningCount: number;
  readonly issues: readonly StageIssue[];
  readonly segments: readonly RoadGeometrySegment[];
}

export interface RoadGeometrySource {
  getRoadSegments(bounds: Box, signal?: AbortSignal): Promise<RoadGeometryQueryResult>;
}

export const OUT_FIELDS = ['OBJECTID', 'IDKAFLI', 'NRVEGUR', 'NRKAFLI', 'KAFLIVEGURHEITI', 'VEGFLOKKUR', 'VEGTEGUND', 'VEGHLUTI', 'NRVEGHLUTI', 'STEFNA'];

export function roadGeometryQuery(bounds: Box, offset: number, count: number): URLSearchParams {
  return new URLSearchParams([
    ['geometryType', 'esriGeometryEnvelope'],
    ['geometry', [bounds.minLongitude, bounds.minLatitude, bounds.maxLongitude, bounds.maxLatitude].join(',')],
    ['inSR', '4326'],
    ['outSR', '4326'],
    ['spatialRel', 'esriSpatialRelIntersects'],
    ['returnGeometry', 'true'],
    ['outFields', OUT_FIELDS.join(',')],
    // Offsets only page reliably over a fixed order.
    ['orderByFields', 'OBJECTID ASC'],
    ['resultOffset', String(offset)],
    ['resultRecordCount', String(count)],
    ['f', 'json'],
  ]);
}

type Page = { ok: true; features: unknown[]; exceeded: boolean } | { ok: false; issue: StageIssue };

function readPage(status: number, body: string, offset: number): Page {
  if (status < 200 || status > 299) {
    return { ok: false, issue: issue('page-request-failed', 'error', `ArcGIS request failed with HTTP ${status} at offset ${offset}.`) };
  }
  let json: unknown;
  try {
    json = JSON.parse(body);
  } catch {
    return { ok: false, issue: issue('page-response-invalid-json', 'error', `ArcGIS response at offset ${offset} was not valid JSON.`) };
  }
  const error = arcgisServiceError(json);
  if (error) return { ok: false, issue: issue('page-response-error', 'error', error.message ?? `ArcGIS returned an error at offset ${offset}.`) };
  if (!isRecord(json)) return { ok: false, issue: issue('page-response-invalid-json', 'error', `ArcGIS response at offset ${offset} was not valid JSON.`) };
  const features = Array.isArray(json.features) ? json.features : [];
  return { ok: true, features, exceeded: json.exceededTransferLimit === true };
}

export class ArcgisRoadGeometrySource implements RoadGeometrySource {
  constructor(private readonly fetcher: RoadGeometryFetcher, private readonly now: () => Date = () => new Date()) {}

  async getRoadSegments(bounds: Box, signal?: AbortSignal): Promise<RoadGeometryQueryResult> {
    const paging: StageIssue[] = [];
    const collected: unknown[] = [];
    const seen = new Set<string>();
    let status: 'complete' | 'partial' = 'complete';
    let offset = 0;
    for (let page = 1; ; page += 1) {
      let answer: { status: number; body: string };
      try {
        answer = await this.fetcher.getJson(roadGeometryQuery(bounds, offset, GEOMETRY_PAGE_SIZE), signal);
      } catch (error) {
        if (isAbortError(error)) throw error;
        status = 'partial';
        paging.push(issue('page-request-failed', 'error', `ArcGIS request failed at offset ${offset}: ${errorText(error)}`));
        break;
      }
      const read = readPage(answer.status, answer.body, offset);
      if (!read.ok) {
        status = 'partial';
        paging.push(read.issue);
        break;
      }
      if (read.features.length === 0) break;
      let fresh = 0;
      for (const feature of read.features) {
        const attributes = isRecord(feature) && isRecord(feature.attributes) ? feature.attributes : {};
        const key = sourceIdOf(attributes);
        if (key !== undefined && seen.has(key)) continue;
        if (key !== undefined) seen.add(key);
        collected.push(feature);
        fresh += 1;
      }
      const skipped = read.features.length - fresh;
      if (skipped > 0) {
        paging.push(issue('duplicate-source-record', 'warning', `Page at offset ${offset} contained ${skipped} duplicate source record(s); duplicates were skipped.`));
      }
      if (fresh === 0) {
        status = 'partial';
        paging.push(issue('pagination-no-progress', 'error', `Page at offset ${offset} returned no new records; stopped pagination to avoid an infinite loop.`));
        break;
      }
      if (!read.exceeded) break;
      // A server whose limit is below the page size returns fewer: go on from what came.
      offset += read.features.length;
      if (page >= GEOMETRY_MAX_PAGES) {
        status = 'partial';
        paging.push(issue('pagination-limit-exceeded', 'error', `Stopped after ${GEOMETRY_MAX_PAGES} pages without reaching the end of the ArcGIS result set.`));
        break;
      }
    }
    const reading: StageIssue[] = [];
    const segments: RoadGeometrySegment[] = [];
    for (const feature of collected) {
      const result = readRoadFeature(isRecord(feature) ? feature : {});
      reading.push(...result.issues);
      if (result.ok) segments.push(result.segment);
    }
    const issues = [...paging, ...reading];
    return {
      source: 'arcgis',
      status,
      fetchedAt: this.now().toISOString(),
      receivedFeatureCount: collected.length,
      acceptedFeatureCount: segments.length,
      rejectedFeatureCount: collected.length - segments.length,
      warningCount: issues.filter((i) => i.severity === 'warning').length,
      issues,
      segments,
    };
  }
}

