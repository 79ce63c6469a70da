import { describe, expect, it, vi } from 'vitest';
import { daysInForce, parseRegionalForecast } from './regional-avalanche-forecast';
import { RegionalAvalancheProvider } from './regional-avalanche-provider';

const NOW = Date.parse('2026-10-24T09:00:00Z');

const body = (fields: Record<string, unknown> = {}) => ({
  regionId: 'TN',
  regionName: 'Tröllaskagi, utanverður',
  keypoints: 'Óstöðugur nýsnjór.',
  createdAt: '2026-10-23T16:05:22.946867',
  validFrom: '2026-10-24T00:00:00',
  validTo: '2026-10-27T00:00:00',
  problems: [],
  dangers: { '2026-10-25T00:00:00': 'Poor', '2026-10-24T00:00:00': 'ModerateToPoor', '2026-10-26T00:00:00': 'NoForecast', '2026-10-30T00:00:00': 'Stable' },
  ...fields,
});

function answer(status: number, payload: unknown, headers: Record<string, string>) {
  const init = { status, headers };
  return new Response(status === 204 ? null : typeof payload === 'string' ? payload : JSON.stringify(payload), init);
}

function provider(response: () => Response) {
  const fetch = vi.fn(async () => response());
  return { fetch, provider: new RegionalAvalancheProvider({ fetch, now: () => NOW }) };
}

const fresh = { 'content-type': 'application/json', 'x-frelka-source-fetched-at': new Date(NOW - 5_000).toISOString() };

describe('a regional avalanche forecast', () => {
  it('reads the days of the validity in order, with their levels', () => {
    const forecast = parseRegionalForecast(body(), 'TN', new Date(NOW));
    expect(forecast).toMatchObject({ region: 'TN', regionName: 'Tröllaskagi, utanverður', summary: 'Óstöðugur nýsnjór.' });
    expect(forecast.days.map((day) => [day.from.toISOString().slice(0, 10), day.level])).toEqual([
      ['2026-10-24', 3], ['2026-10-25', 4], ['2026-10-26', null],
    ]);
    expect(forecast.days[0]!.to.toISOString()).toBe('2026-10-25T00:00:00.000Z');
    expect(daysInForce(forecast, NOW)).toHaveLength(3);
    expect(daysInForce(forecast, Date.parse('2026-10-25T12:00:00Z'))).toHaveLength(2);
  });

  it('a forecast issued in the future has no day in force', () => {
    const forecast = parseRegionalForecast(body({ createdAt: '2026-10-24T12:00:00Z' }), 'TN', new Date(NOW));
    expect(daysInForce(forecast, NOW)).toEqual([]);
  });

  it.each([
    ['not an object', [], 'Invalid IMO forecast object'],
    ['another region', body({ regionId: 'EY' }), 'Mismatched IMO region'],
    ['no creation time', body({ createdAt: undefined }), 'Missing IMO forecast field'],
    ['a malformed time', body({ validTo: '27.10.2026' }), 'Invalid IMO timestamp'],
    ['a reversed validity', body({ validFrom: '2026-10-28T00:00:00' }), 'Invalid IMO validity'],
    ['issued after the validity', body({ createdAt: '2026-10-28T00:00:00' }), 'Invalid IMO validity'],
    ['no region name', body({ regionName: ' ' }), 'Missing IMO forecast field'],
    ['an unknown danger word', body({ dangers: { '2026-10-24T00:00:00': 'Extreme' } }), 'Unknown IMO danger level'],
  ])('%s fails', (_, payload, message) => {
    expect(() => parseRegionalForecast(payload, 'TN', new Date(NOW))).toThrow(message);
  });
});

describe('the regional forecast provider', () => {
  it('asks the relay path without caching and reads the stamp as the retrieval time', async () => {
    const { fetch, provider: source } = provider(() => answer(200, body(), fresh));
    const result = await source.getRegion('TN', 'en');
    expect(result.kind).toBe('forecast');
    if (result.kind === 'forecast') expect(result.forecast.retrievedAt.getTime()).toBe(NOW - 5_000);
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('/api/imo-avalanche/forecast/details/TN/?lang=en');
    expect(init).toMatchObject({ headers: { Accept: 'application/json' }, cache: 'no-store' });
  });

  it('an off-season 204 is no forecast, not a failure', async () => {
    const { provider: source } = provider(() => answer(204, null, { 'x-frelka-source-fetched-at': fresh['x-frelka-source-fetched-at'] }));
    expect((await source.getRegion('SV', 'is')).kind).toBe('none');
  });

  it.each([
    ['HTTP 503', () => answer(503, { detail: 'x' }, fresh), 'IMO avalanche HTTP 503'],
    ['the HTML document', () => answer(200, '<!doctype html>', { 'content-type': 'text/html', 'x-frelka-source-fetched-at': fresh['x-frelka-source-fetched-at'] }), 'IMO avalanche response is not JSON'],
    ['no stamp', () => answer(200, body(), { 'content-type': 'application/json' }), 'Missing IMO forecast field'],
    ['a malformed stamp', () => answer(200, body(), { ...fresh, 'x-frelka-source-fetched-at': 'yesterday' }), 'Invalid IMO timestamp'],
    ['a stamp 90 s old', () => answer(200, body(), { ...fresh, 'x-frelka-source-fetched-at': new Date(NOW - 90_000).toISOString() }), 'IMO retrieval metadata is stale or invalid'],
    ['a stamp in the future', () => answer(200, body(), { ...fresh, 'x-frelka-source-fetched-at': new Date(NOW + 5_000).toISOString() }), 'IMO retrieval metadata is stale or invalid'],
    ['broken JSON', () => answer(200, '{"regionId":', fresh), 'Invalid IMO forecast object'],
  ])('%s fails the region', async (_, response, message) => {
    const { provider: source } = provider(response);
    await expect(source.getRegion('TN', 'is')).rejects.toThrow(message);
  });

  it('one failed region leaves the others alone', async () => {
    const fetch = vi.fn(async (url: string) => {
      const code = /details\/(\w+)\//.exec(url)![1]!;
      return code === 'VN' ? answer(500, {}, fresh) : answer(200, body({ regionId: code }), fresh);
    });
    const results = await new RegionalAvalancheProvider({ fetch, now: () => NOW }).getAll('is');
    expect([...results.keys()]).toEqual(['SV', 'VN', 'TN', 'EY', 'AF']);
    expect([...results.values()].map((result) => result.kind)).toEqual(['forecast', 'failed', 'forecast', 'forecast', 'forecast']);
  });
});
