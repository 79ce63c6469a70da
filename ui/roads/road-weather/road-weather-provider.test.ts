// @vitest-environment node
// The providers against the fixture service, through the real transport.
import { beforeEach, describe, expect, it } from 'vitest';
import { FixtureClient } from '../../../fixtures/client';
import { useTestServer } from '../../../fixtures/use-test-server';
import { VegagerdinTransport } from '../../core/transport';
import { fieldStatesOf, measurementStateOf } from './observation-quality';
import { RoadStatusProvider } from './road-status-provider';
import { RoadWeatherProvider } from './road-weather-provider';
import { RoadWeatherRuntime, STATION_SELECTION_STORAGE_KEY } from './road-weather-runtime';
import { matchStationToSegment } from './road-match';
import { DEFAULT_QUALITY_POLICY as POLICY } from './types';

const NOW = '2026-11-20T14:12:00Z';
const server = useTestServer(NOW);
const fixture = () => new FixtureClient(server.httpOrigin);
const transport = () => new VegagerdinTransport({
  baseUrls: { vegagerdin_map_base_url: `${server.httpOrigin}/vegagerdin`, umferdin_base_url: `${server.httpOrigin}/umferdin` },
});
const provider = () => new RoadWeatherProvider({ transport: transport(), clock: () => new Date(NOW) });
const JSON_TYPE = 'application/json; charset=utf-8';
const queryOf = async (resource: Parameters<FixtureClient['requests']>[0]) =>
  (await fixture().requests(resource)).map((r) => Object.fromEntries(new URLSearchParams(r.query)));

beforeEach(async () => {
  await fixture().reset();
  await fixture().setNow(NOW);
});

describe('RoadWeatherProvider against the fixture service', () => {
  it('lists the active stations with their road identity and position', async () => {
    const stations = await provider().getStations();
    expect(stations.length).toBeGreaterThan(10);
    expect(stations.some((s) => s.name.startsWith('Þrengsli'))).toBe(false);
    expect(stations.find((s) => s.id === '31')).toMatchObject({
      name: 'Hellisheiði', roadNumber: '1', imoStationId: '31392', elevationM: 360, active: true,
    });
    const [query] = await queryOf('vegagerdin-station-catalog');
    expect(query).toEqual({ where: 'VIRK = 1', outFields: 'NR,NAFN,VIRK,NRVEGUR,NRKAFLI,PNT_Z,VEDURSTOFUNUMER', returnGeometry: 'true', outSR: '4326', f: 'json' });
  });

  it('reads a station’s live record as current, a stale one as stale, and "vantar" as unavailable', async () => {
    const live = provider();
    const hellisheidi = await live.getObservation(' 31 ');
    expect(hellisheidi).toMatchObject({ stationId: '31', stationName: 'Hellisheiði', timeStatus: 'valid', qualityIssues: [], selectionIssues: [] });
    expect(measurementStateOf(hellisheidi, new Date(NOW), POLICY)).toBe('current');
    const oraefi = await live.getObservation('68');
    expect(fieldStatesOf(oraefi).humidityPercent).toBe('unavailable');
    const stale = await live.getObservation('22');
    expect(measurementStateOf(stale, new Date(NOW), POLICY)).toBe('stale');
    expect(await live.getObservation('9999')).toBeNull();
    const [query] = await queryOf('umferdin-graphql');
    expect(query).toEqual({ operationName: 'WeatherStations', variables: '{"testdata":false}',
      extensions: '{"persistedQuery":{"version":1,"sha256Hash":"50cc89261be8bc788bdfdadf62bf075ec26b72d9e2096a94d411a242dc521ddf"}}' });
  });

  it.each([
    ['catalogue HTTP 503', 'vegagerdin-station-catalog', { mode: 'status', status: 503 }, 'Vegagerdin request failed with HTTP 503.', 503],
    ['catalogue error with HTTP 200', 'vegagerdin-station-catalog',
      { mode: 'body', status: 200, body: '{"error":{"code":498,"message":"Invalid token.","details":[]}}' }, 'Invalid token.', 498],
    ['catalogue error without a message', 'vegagerdin-station-catalog', { mode: 'body', status: 200, body: '{"error":{}}' }, 'Vegagerdin ArcGIS request failed.', null],
    ['catalogue not JSON', 'vegagerdin-station-catalog', { mode: 'malformed' }, 'Vegagerdin returned invalid JSON.', null],
    ['catalogue service error', 'vegagerdin-station-catalog', { mode: 'service-error' }, 'Unable to complete operation.', 400],
    ['unknown persisted query', 'umferdin-graphql', { mode: 'service-error' }, 'PersistedQueryNotFound', null],
    ['feed without results', 'umferdin-graphql', { mode: 'body', status: 200, body: '{"data":{"WeatherStations":null}}' }, 'Umferdin weather feed returned an unexpected payload.', null],
    ['feed HTML page', 'umferdin-graphql', { mode: 'html' }, 'Vegagerdin returned invalid JSON.', null],
  ] as const)('%s', async (_, resource, mode, message, status) => {
    await fixture().setMode(resource, mode.mode, { contentType: JSON_TYPE, ...mode });
    const live = provider();
    const call = resource === 'umferdin-graphql' ? live.getObservation('31') : live.getStations();
    await expect(call).rejects.toMatchObject({ name: 'VegagerdinProviderError', message, status });
  });

  it('gives up on a stalled service after its time limit, and an abort stays an abort', async () => {
    await fixture().setMode('umferdin-graphql', 'stall');
    const limited = new RoadWeatherProvider({ transport: transport(), clock: () => new Date(NOW), timeoutMs: 2000 });
    await expect(limited.getObservation('31')).rejects.toThrow('Vegagerdin request timed out after 2 seconds.');
    const abort = new AbortController();
    const pending = limited.getObservation('31', abort.signal);
    abort.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
    await fixture().setMode('vegagerdin-road-status', 'stall');
    await expect(new RoadStatusProvider(transport(), 2000).getForStation({ roadNumber: '1', roadSection: 'a0' })).rejects.toThrow('timed out');
  });

  it('refuses a blank station id before any request', async () => {
    await expect(provider().getObservation('  ')).rejects.toThrow('Vegagerdin station id is required.');
    expect(await fixture().requests('umferdin-graphql')).toEqual([]);
  });
});

describe('RoadStatusProvider against the fixture service', () => {
  it('fetches the station’s section and matches its one segment: ice is not open', async () => {
    const station = (await provider().getStations()).find((s) => s.id === '31')!;
    const segments = await new RoadStatusProvider(transport()).getForStation(station);
    const match = matchStationToSegment(station, segments);
    expect(match.reason).toBe('exact-road-and-section');
    expect(match.segment).toMatchObject({ conditionText: 'Hálka', surfaceCode: 'HALKA', level: 'difficult', fullName: 'Hellisheiði', winterServiceRule: 'Daglega' });
    expect(match.segment?.recordedAt).toBeInstanceOf(Date);
  });

  it('quotes and escapes the road values it puts into the where clause', async () => {
    const segments = await new RoadStatusProvider(transport()).getForStation({ roadNumber: " 1' OR '1'='1 ", roadSection: "f'2" });
    expect(segments).toEqual([]);
    const [query] = await queryOf('vegagerdin-road-status');
    expect(query?.where).toBe("NRVEGUR='1'' OR ''1''=''1' AND NRKAFLI='f''2'");
    expect(query).toMatchObject({ returnGeometry: 'false', f: 'json' });
    expect(query?.outFields.split(',')).toHaveLength(14);
  });

  it('makes no request for a station without its road section', async () => {
    expect(await new RoadStatusProvider(transport()).getForStation({ roadNumber: '1', roadSection: ' ' })).toEqual([]);
    expect(await fixture().requests('vegagerdin-road-status')).toEqual([]);
  });

  it.each([
    [{ mode: 'status', status: 502 }, 'Vegagerdin road status request failed with HTTP 502.'],
    [{ mode: 'malformed' }, 'Vegagerdin road status response was not valid JSON.'],
    [{ mode: 'service-error' }, 'Unable to complete operation.'],
    [{ mode: 'body', status: 200, body: '{"error":{"code":500}}' }, 'Vegagerdin road status service returned an error.'],
  ] as const)('fails on %o', async (mode, message) => {
    await fixture().setMode('vegagerdin-road-status', mode.mode, { contentType: JSON_TYPE, ...mode });
    await expect(new RoadStatusProvider(transport()).getForStation({ roadNumber: '1', roadSection: 'a0' })).rejects.toThrow(message);
  });
});

describe('RoadWeatherRuntime', () => {
  it('stores the choice, then resolves a manual station that no longer exists as missing', async () => {
    const memory = new Map<string, string>();
    const store = { getItem: (k: string) => memory.get(k) ?? null, setItem: (k: string, v: string) => void memory.set(k, v) };
    const runtime = new RoadWeatherRuntime(store, provider());
    expect(runtime.setManualStation(' 31 ')).toEqual({ mode: 'manual', manualStationId: '31' });
    expect(memory.get(STATION_SELECTION_STORAGE_KEY)).toBe('{"mode":"manual","manualStationId":"31"}');
    const manual = await runtime.refresh(null);
    expect(manual.resolution).toMatchObject({ source: 'manual', station: { id: '31' } });
    expect(manual.observation?.stationId).toBe('31');

    runtime.setManualStation('90');
    const gone = await runtime.refresh({ latitude: 64.1466, longitude: -21.9426 });
    expect(gone.resolution).toEqual({ station: null, source: 'manual-missing', distanceKm: null });
    expect(gone.observation).toBeNull();

    runtime.setAutomaticSelection();
    const nearest = await runtime.refresh({ latitude: 64.1466, longitude: -21.9426 });
    expect(nearest.resolution.source).toBe('automatic');
    expect(nearest.resolution.distanceKm).toBeGreaterThan(0);
  });
});
