// Reading one road-network feature into a segment, or the reasons it is refused.
import type { LonLat, RoadGeometrySegment } from './attribution';
import { isFiniteNumber, issue, type StageIssue } from './stage';

type Attributes = Record<string, unknown>;

const OPTIONAL_FIELDS = [
  ['KAFLIVEGURHEITI', 'roadName'],
  ['VEGFLOKKUR', 'roadClass'],
  ['VEGTEGUND', 'roadType'],
  ['VEGHLUTI', 'roadPart'],
  ['NRVEGHLUTI', 'roadPartNumber'],
  ['STEFNA', 'direction'],
] as const;

/** Trimmed non-blank text, or the text of a finite number. */
export function readText(value: unknown): string | undefined {
  if (typeof value === 'string') return value.trim() === '' ? undefined : value.trim();
  if (isFiniteNumber(value)) return String(value);
  return undefined;
}

/** "objectid:…" or "idkafli:…", the key paging and merging go by. */
export function sourceIdOf(attributes: Attributes): string | undefined {
  if (isFiniteNumber(attributes.OBJECTID)) return `objectid:${attributes.OBJECTID}`;
  const idKafli = attributes.IDKAFLI;
  if (isFiniteNumber(idKafli)) return `idkafli:${idKafli}`;
  if (typeof idKafli === 'string' && idKafli.trim() !== '') return `idkafli:${idKafli.trim()}`;
  return undefined;
}

type GeometryReading = { paths: LonLat[][] } | { message: string };

function readPaths(geometry: unknown): GeometryReading {
  const paths = geometry && typeof geometry === 'object' ? (geometry as { paths?: unknown }).paths : undefined;
  if (!Array.isArray(paths) || paths.length === 0) return { message: 'Feature geometry is missing.' };
  const out: LonLat[][] = [];
  for (const path of paths) {
    if (!Array.isArray(path)) return { message: 'Feature geometry contains a path that is not an array.' };
    const line: LonLat[] = [];
    for (const position of path) {
      if (!Array.isArray(position) || position.length < 2 || !isFiniteNumber(position[0]) || !isFiniteNumber(position[1])) {
        return { message: 'Feature geometry contains a non-finite or malformed coordinate.' };
      }
      line.push([position[0], position[1]]);
    }
    if (line.length < 2) return { message: 'Feature geometry contains a path with fewer than two coordinates.' };
    out.push(line);
  }
  return { paths: out };
}

export type FeatureReading =
  | { readonly ok: true; readonly segment: RoadGeometrySegment; readonly issues: readonly StageIssue[] }
  | { readonly ok: false; readonly issues: readonly StageIssue[] };

export function readRoadFeature(feature: { attributes?: unknown; geometry?: unknown }): FeatureReading {
  const attributes = (feature.attributes && typeof feature.attributes === 'object' ? feature.attributes : {}) as Attributes;
  const sourceId = sourceIdOf(attributes);
  const at = sourceId === undefined ? {} : { sourceId };
  const errors: StageIssue[] = [];
  const nrvegur = readText(attributes.NRVEGUR);
  const nrkafli = readText(attributes.NRKAFLI);
  if (nrvegur === undefined) errors.push(issue('missing-nrvegur', 'error', 'Feature is missing a required NRVEGUR (road number) value.', at));
  if (nrkafli === undefined) errors.push(issue('missing-nrkafli', 'error', 'Feature is missing a required NRKAFLI (section number) value.', at));
  if (sourceId === undefined) errors.push(issue('missing-source-id', 'error', 'Feature is missing both OBJECTID and IDKAFLI source identifiers.'));
  const hasGeometry = feature.geometry !== null && typeof feature.geometry === 'object';
  const geometry = readPaths(feature.geometry);
  if ('message' in geometry) errors.push(issue(hasGeometry ? 'invalid-geometry' : 'missing-geometry', 'error', geometry.message, at));
  if (errors.length > 0 || !('paths' in geometry) || sourceId === undefined || nrvegur === undefined || nrkafli === undefined) {
    return { ok: false, issues: errors };
  }
  const optional: Record<string, string> = {};
  const missing: string[] = [];
  for (const [field, name] of OPTIONAL_FIELDS) {
    const value = readText(attributes[field]);
    if (value === undefined) missing.push(field);
    else optional[name] = value;
  }
  const roadOwner = readText(attributes.IDVEGEIGANDI);
  if (roadOwner !== undefined) optional.roadOwner = roadOwner;
  const paths = geometry.paths;
  const segment: RoadGeometrySegment = {
    sourceId,
    nrvegur,
    nrkafli,
    geometry: paths.length === 1 ? { type: 'LineString', coordinates: paths[0]! } : { type: 'MultiLineString', coordinates: paths },
    ...optional,
  };
  const issues = missing.length
    ? [issue('optional-metadata-missing', 'warning', `Optional metadata not present on this feature: ${missing.join(', ')}.`, at)]
    : [];
  return { ok: true, segment, issues };
}

/** The segment's paths whatever its geometry type. */
export function pathsOf(segment: RoadGeometrySegment): readonly (readonly LonLat[])[] {
  return segment.geometry.type === 'LineString' ? [segment.geometry.coordinates] : segment.geometry.coordinates;
}
