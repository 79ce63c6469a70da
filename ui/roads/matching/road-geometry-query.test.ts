import { describe, expect, it } from 'vitest';
import { ArcgisRoadGeometrySource } from './road-geometry-query';
import { pagedFetcher } from './test-support';

const BOX = { minLongitude: -22, minLatitude: 64, maxLongitude: -21, maxLatitude: 64.2 };

const feature = (id: number, attributes: Record<string, unknown> = {}) => ({
  attributes: {
    OBJECTID: id, NRVEGUR: '1', NRKAFLI: 'a0', KAFLIVEGURHEITI: 'Hellisheiði', VEGFLOKKUR: 'Stofnvegur', VEGTEGUND: 'Akvegur',
    VEGHLUTI: 'Akbraut', NRVEGHLUTI: 0, STEFNA: 0, ...attributes,
  },
  geometry: { paths: [[[-21.5, 64.05, 12.5], [-21.4, 64.06, 13]]] },
});

describe('road geometry paging', () => {
  it('pages by what a server with a lower limit really returns, in a stable order, and loses nothing', async () => {
    const all = Array.from({ length: 2500 }, (_, i) => feature(i + 1));
    const fetcher = pagedFetcher((q) => {
      const offset = Number(q.get('resultOffset'));
      const page = all.slice(offset, offset + 400); // the server caps every page at 400
      return { body: { features: page, ...(offset + 400 < all.length ? { exceededTransferLimit: true } : {}) } };
    });
    const result = await new ArcgisRoadGeometrySource(fetcher).getRoadSegments(BOX);
    expect(result.status).toBe('complete');
    expect(result.acceptedFeatureCount).toBe(2500);
    expect(fetcher.queries.map((q) => q.get('resultOffset'))).toEqual(['0', '400', '800', '1200', '1600', '2000', '2400']);
    const first = fetcher.queries[0]!;
    expect(first.get('orderByFields')).toBe('OBJECTID ASC');
    expect([...first.keys()].slice(0, 7)).toEqual(['geometryType', 'geometry', 'inSR', 'outSR', 'spatialRel', 'returnGeometry', 'outFields']);
    expect(first.get('geometry')).toBe('-22,64,-21,64.2');
    expect(first.get('resultRecordCount')).toBe('1000');
    expect(result.segments[0]).toMatchObject({ sourceId: 'objectid:1', geometry: { type: 'LineString', coordinates: [[-21.5, 64.05], [-21.4, 64.06]] } });
  });

  it.each([
    ['a page of only repeats', () => ({ body: { features: [feature(1), feature(2)], exceededTransferLimit: true } }), 'pagination-no-progress', 2],
    ['50 full pages and still more', (call: number) => ({ body: { features: Array.from({ length: 1000 }, (_, i) => feature(call * 1000 + i)), exceededTransferLimit: true } }), 'pagination-limit-exceeded', 50000],
    ['HTTP 503', () => ({ status: 503, body: 'busy' }), 'page-request-failed', 0],
    ['a body that is not JSON', () => ({ body: '<html>' }), 'page-response-invalid-json', 0],
    ['an error with HTTP 200', () => ({ body: { error: { code: 400, message: 'Invalid query parameters' } } }), 'page-response-error', 0],
  ])('stops on %s and says so', async (_, answer, code, accepted) => {
    const result = await new ArcgisRoadGeometrySource(pagedFetcher((_q, call) => answer(call))).getRoadSegments(BOX);
    expect(result.status).toBe('partial');
    expect(result.issues.find((i) => i.severity === 'error')?.code).toBe(code);
    expect(result.acceptedFeatureCount).toBe(accepted);
  });

  it('names the offset and the service message of a failed page', async () => {
    const source = new ArcgisRoadGeometrySource(pagedFetcher((_q, call) => (call === 0 ? { body: { features: [feature(1)], exceededTransferLimit: true } } : { body: { error: { message: 'Too busy' } } })));
    const result = await source.getRoadSegments(BOX);
    expect(result.issues.map((i) => i.message)).toEqual(['Too busy']);
    expect(result.segments).toHaveLength(1);
  });

  it('rejects a feature without NRKAFLI, and accepts one without STEFNA with a warning naming it', async () => {
    const fetcher = pagedFetcher(() => ({ body: { features: [feature(1, { NRKAFLI: '  ' }), feature(2, { STEFNA: null }), feature(3, { OBJECTID: null, IDKAFLI: ' 3101 ' })] } }));
    const result = await new ArcgisRoadGeometrySource(fetcher).getRoadSegments(BOX);
    expect(result).toMatchObject({ status: 'complete', receivedFeatureCount: 3, acceptedFeatureCount: 2, rejectedFeatureCount: 1, warningCount: 1 });
    expect(result.issues).toEqual([
      expect.objectContaining({ code: 'missing-nrkafli', severity: 'error', sourceId: 'objectid:1' }),
      expect.objectContaining({ code: 'optional-metadata-missing', message: 'Optional metadata not present on this feature: STEFNA.', sourceId: 'objectid:2' }),
    ]);
    expect(result.segments.map((s) => s.sourceId)).toEqual(['objectid:2', 'idkafli:3101']);
    expect(result.segments[0]).not.toHaveProperty('direction');
  });

  it.each([
    [{ paths: [] }, 'invalid-geometry', 'Feature geometry is missing.'],
    [{ paths: [[[-21, 64]]] }, 'invalid-geometry', 'Feature geometry contains a path with fewer than two coordinates.'],
    [{ paths: [[[-21, 'x'], [-21, 64]]] }, 'invalid-geometry', 'Feature geometry contains a non-finite or malformed coordinate.'],
    [{ paths: ['no'] }, 'invalid-geometry', 'Feature geometry contains a path that is not an array.'],
    [undefined, 'missing-geometry', 'Feature geometry is missing.'],
  ])('refuses the geometry %j', async (geometry, code, message) => {
    const fetcher = pagedFetcher(() => ({ body: { features: [{ attributes: feature(7).attributes, geometry }] } }));
    const result = await new ArcgisRoadGeometrySource(fetcher).getRoadSegments(BOX);
    expect(result.segments).toHaveLength(0);
    expect(result.issues).toEqual([expect.objectContaining({ code, message })]);
  });
});
