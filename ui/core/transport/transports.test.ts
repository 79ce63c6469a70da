import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  AuroraTransport, ImoHazardTransport, ImoObservationTransport, ImoXmlTransport, RoadGeometryTransport,
  selectTransportMode, VegagerdinTransport, type FetchLike,
} from './index';

const BASES = {
  imo_xml_base_url: 'https://xml.test',
  imo_api_base_url: 'https://api.test',
  swpc_base_url: 'https://swpc.test',
  open_meteo_base_url: 'https://om.test',
  vegagerdin_map_base_url: 'https://map.test',
  umferdin_base_url: 'https://umf.test',
};

interface Recorded { url: string; headers: Record<string, string>; signal: AbortSignal | undefined }

function recordingFetch(answer: () => Response = () => new Response('{}', { headers: { 'content-type': 'application/json' } })) {
  const calls: Recorded[] = [];
  const fetch: FetchLike = async (url, init) => {
    calls.push({ url, headers: { ...(init?.headers as Record<string, string>) }, signal: init?.signal ?? undefined });
    return answer();
  };
  return { calls, fetch };
}

function setNative(invoke?: (command: string, args: Record<string, unknown>) => Promise<unknown>) {
  const scope = globalThis as Record<string, unknown>;
  scope.__FRELKA_NATIVE_SHELL__ = true;
  scope.__FRELKA_INVOKE__ = invoke ?? (async () => ({ status: 200, content_type: 'application/json', body: '{}' }));
}

afterEach(() => {
  const scope = globalThis as Record<string, unknown>;
  delete scope.__FRELKA_NATIVE_SHELL__;
  delete scope.__FRELKA_INVOKE__;
  vi.unstubAllGlobals();
});

const q = (init: Record<string, string> = {}) => new URLSearchParams(init);

// Each call, its proxy URL and its direct URL.
const URL_CASES: [string, (fetch: FetchLike) => Promise<unknown>, string, string][] = [
  ['xml, empty query', (f) => new ImoXmlTransport({ fetch: f, baseUrls: BASES }).getXml(q()), '/api/imo/?', 'https://xml.test/?'],
  ['xml, query', (f) => new ImoXmlTransport({ fetch: f, baseUrls: BASES }).getXml(q({ ids: '1,422', lang: 'is' })),
    '/api/imo/?ids=1%2C422&lang=is', 'https://xml.test/?ids=1%2C422&lang=is'],
  ['observations hour, empty', (f) => new ImoObservationTransport({ fetch: f, baseUrls: BASES }).getHourlyObservations(q()),
    '/api/imo-weather/observations/aws/hour?', 'https://api.test/weather/observations/aws/hour?'],
  ['observations 10min', (f) => new ImoObservationTransport({ fetch: f, baseUrls: BASES }).getTenMinuteObservations(q({ a: 'b c' })),
    '/api/imo-weather/observations/aws/10min?a=b+c', 'https://api.test/weather/observations/aws/10min?a=b+c'],
  ['earthquakes, no query', (f) => new ImoHazardTransport({ fetch: f, baseUrls: BASES }).getJson('earthquakes'),
    '/api/imo-quakes/events', 'https://api.test/quakes/events'],
  ['volcano, query', (f) => new ImoHazardTransport({ fetch: f, baseUrls: BASES }).getJson('volcano', q({ x: '1' })),
    '/api/imo-volcano/volcano/general-information/volcanoes-status?x=1', 'https://api.test/epos/volcano/general-information/volcanoes-status?x=1'],
  ['aurora kp', (f) => new AuroraTransport({ fetch: f, baseUrls: BASES }).getJson('kp'),
    '/api/aurora-noaa/products/noaa-planetary-k-index.json', 'https://swpc.test/products/noaa-planetary-k-index.json'],
  ['aurora kp-forecast', (f) => new AuroraTransport({ fetch: f, baseUrls: BASES }).getJson('kp-forecast'),
    '/api/aurora-noaa/products/noaa-planetary-k-index-forecast.json', 'https://swpc.test/products/noaa-planetary-k-index-forecast.json'],
  ['aurora weather', (f) => new AuroraTransport({ fetch: f, baseUrls: BASES }).getJson('weather', q({ latitude: '64.1' })),
    '/api/aurora-weather/v1/forecast?latitude=64.1', 'https://om.test/v1/forecast?latitude=64.1'],
  ['vegagerdin weather-live', (f) => new VegagerdinTransport({ fetch: f, baseUrls: BASES }).getJson('weather-live', q({ query: '{a}' })),
    '/api/vegagerdin-weather/graphql?query=%7Ba%7D', 'https://umf.test/graphql?query=%7Ba%7D'],
  ['vegagerdin station-catalog', (f) => new VegagerdinTransport({ fetch: f, baseUrls: BASES }).getJson('station-catalog'),
    '/api/vegagerdin/arcgis/rest/services/data/elit_maelistodvar/MapServer/15/query',
    'https://map.test/arcgis/rest/services/data/elit_maelistodvar/MapServer/15/query'],
  ['vegagerdin road-status', (f) => new VegagerdinTransport({ fetch: f, baseUrls: BASES }).getJson('road-status', q({ f: 'json' })),
    '/api/vegagerdin/arcgis/rest/services/data/faerd/FeatureServer/15/query?f=json',
    'https://map.test/arcgis/rest/services/data/faerd/FeatureServer/15/query?f=json'],
  ['road geometry, empty', (f) => new RoadGeometryTransport({ fetch: f, baseUrls: BASES }).getJson(q()),
    '/api/vegagerdin/arcgis/rest/services/data/vegakerfi/MapServer/6/query?',
    'https://map.test/arcgis/rest/services/data/vegakerfi/MapServer/6/query?'],
];

describe('proxy and direct URLs', () => {
  it.each(URL_CASES)('%s', async (_name, call, proxyUrl, directUrl) => {
    const page = recordingFetch();
    await call(page.fetch);
    expect(page.calls.map((c) => c.url)).toEqual([proxyUrl]);

    // The same kind of object outside a page picks the public URL.
    vi.stubGlobal('window', undefined);
    const headless = recordingFetch();
    await call(headless.fetch);
    expect(headless.calls.map((c) => c.url)).toEqual([directUrl]);
  });

  it('re-evaluates the mode on every call', () => {
    expect(selectTransportMode()).toBe('proxy');
    setNative();
    expect(selectTransportMode()).toBe('native');
    vi.stubGlobal('window', undefined);
    expect(selectTransportMode()).toBe('direct');
  });

  it('only a flag of exactly true marks the native shell', () => {
    (globalThis as Record<string, unknown>).__FRELKA_NATIVE_SHELL__ = 'true';
    expect(selectTransportMode()).toBe('proxy');
  });
});

describe('headers', () => {
  it.each([
    ['xml', (f: FetchLike) => new ImoXmlTransport({ fetch: f }).getXml(q()), { Accept: 'application/xml,text/xml' }],
    ['earthquakes', (f: FetchLike) => new ImoHazardTransport({ fetch: f }).getJson('earthquakes'),
      { Accept: 'application/geo+json, application/json', 'x-vi-api-version': '2026-07-01' }],
    ['volcano', (f: FetchLike) => new ImoHazardTransport({ fetch: f }).getJson('volcano'), { Accept: 'application/geo+json, application/json' }],
    ['aurora', (f: FetchLike) => new AuroraTransport({ fetch: f }).getJson('kp'), { Accept: 'application/json' }],
    ['observations', (f: FetchLike) => new ImoObservationTransport({ fetch: f }).getHourlyObservations(q()), { Accept: 'application/json' }],
  ])('%s', async (_name, call, headers) => {
    const page = recordingFetch();
    await call(page.fetch);
    expect(page.calls[0]!.headers).toEqual(headers);
  });
});

describe('native mode', () => {
  it('invokes the command with the serialised query and maps the result', async () => {
    const invoke = vi.fn(async () => ({ status: 503, content_type: null, body: '<x/>' }));
    setNative(invoke);
    const result = await new ImoXmlTransport().getXml(q());
    expect(invoke).toHaveBeenCalledWith('fetch_imo_xml', { query: '' });
    expect(result).toEqual({ status: 503, contentType: null, body: '<x/>' });

    await new ImoObservationTransport().getTenMinuteObservations(q({ stations: '1475' }));
    expect(invoke).toHaveBeenLastCalledWith('fetch_imo_weather', { resource: '10min', query: 'stations=1475' });
    await new RoadGeometryTransport().getJson(q({ where: 'a=1' }));
    expect(invoke).toHaveBeenLastCalledWith('fetch_vegagerdin_json', { resource: 'road-geometry', query: 'where=a%3D1' });
  });

  it('an already aborted signal invokes nothing', async () => {
    const invoke = vi.fn();
    setNative(invoke);
    const controller = new AbortController();
    controller.abort();
    await expect(new VegagerdinTransport().getJson('road-status', q(), controller.signal))
      .rejects.toMatchObject({ name: 'AbortError', message: 'Aborted' });
    expect(invoke).not.toHaveBeenCalled();
  });

  it('an abort during the call drops the result once the command returns', async () => {
    let finish!: (value: unknown) => void;
    setNative(() => new Promise((resolve) => { finish = resolve; }));
    const controller = new AbortController();
    const pending = new ImoHazardTransport().getJson('earthquakes', q(), controller.signal);
    controller.abort();
    finish({ status: 200, content_type: 'application/json', body: '{"ok":true}' });
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });

  it('a rejected command surfaces its error text', async () => {
    setNative(async () => { throw new Error('Invalid IMO XML query.'); });
    await expect(new ImoXmlTransport().getXml(q())).rejects.toThrow('Invalid IMO XML query.');
  });

  it('an abort passes through the aurora transport unwrapped', async () => {
    setNative();
    const controller = new AbortController();
    controller.abort();
    await expect(new AuroraTransport().getJson('kp', q(), controller.signal)).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('checking transports', () => {
  const answer = (status: number, contentType: string | null, body: string) =>
    async () => ({ status, content_type: contentType, body });

  it.each([
    [answer(500, 'application/json', '{}'), 'IMO hazard request failed with HTTP 500.', 'Aurora kp: HTTP 500.'],
    [answer(200, 'application/json', '  \n<html>down</html>'), 'IMO hazard service returned HTML instead of JSON.',
      'Aurora kp: Aurora service returned HTML instead of JSON.'],
    [answer(200, 'text/plain', '{"a":1}'), 'IMO hazard service returned unexpected content type: text/plain.',
      'Aurora kp: Aurora service returned unexpected content type: text/plain.'],
    [answer(200, 'application/json', '{"a":'), 'IMO hazard service returned invalid JSON.', 'Aurora kp: Aurora service returned invalid JSON.'],
  ])('rejects a bad answer (%#)', async (invoke, hazardError, auroraError) => {
    setNative(invoke);
    await expect(new ImoHazardTransport().getJson('volcano')).rejects.toThrow(hazardError);
    await expect(new AuroraTransport().getJson('kp')).rejects.toThrow(auroraError);
  });

  it.each([null, 'application/geo+json; charset=utf-8', 'Application/JSON'])('accepts JSON with content type %s', async (contentType) => {
    setNative(answer(200, contentType, '{"type":"FeatureCollection"}'));
    await expect(new ImoHazardTransport().getJson('earthquakes')).resolves.toEqual({ type: 'FeatureCollection' });
  });

  it('wraps a native command error in the aurora resource', async () => {
    setNative(async () => { throw new Error('Aurora resource does not accept query parameters.'); });
    await expect(new AuroraTransport().getJson('kp', q({ a: '1' })))
      .rejects.toThrow(new Error('Aurora kp: Aurora resource does not accept query parameters.'));
  });

  it('proxy mode checks the fetched answer the same way', async () => {
    const page = recordingFetch(() => new Response('<!doctype html>', { status: 200, headers: { 'content-type': 'text/html' } }));
    await expect(new ImoHazardTransport({ fetch: page.fetch }).getJson('earthquakes'))
      .rejects.toThrow('IMO hazard service returned HTML instead of JSON.');
  });
});

describe('fetch modes pass the abort signal on', () => {
  it('hands the signal to fetch', async () => {
    const page = recordingFetch();
    const controller = new AbortController();
    await new VegagerdinTransport({ fetch: page.fetch }).getJson('weather-live', q(), controller.signal);
    expect(page.calls[0]!.signal).toBe(controller.signal);
  });
});
