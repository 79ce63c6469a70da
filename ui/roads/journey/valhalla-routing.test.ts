import { describe, expect, it, vi } from 'vitest';
import { valhallaRoutes } from '../../../fixtures/services/valhalla';
import type { Place } from './model';
import { readValhallaAnswer, ValhallaRoutingProvider } from './valhalla-routing';

const reykjavik: Place = { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 };
const borgarnes: Place = { id: 'borgarnes', name: 'Borgarnes', latitude: 64.5383, longitude: -21.9206 };
const akureyri: Place = { id: 'akureyri', name: 'Akureyri', latitude: 65.6885, longitude: -18.1262 };

/** The fixture service's Valhalla: a real-shaped answer over its road network. */
function fixtureValhalla(input: string, init: RequestInit): Promise<Response> {
  const handle = valhallaRoutes[0]!.handle;
  const query = new URL(input, 'https://routing.example').searchParams;
  const answer = handle({ method: init.method ?? 'GET', path: '/route', query, headers: {}, body: String(init.body ?? ''), now: Date.now() });
  return Promise.resolve(new Response(answer.body, { status: answer.status, headers: { 'content-type': answer.contentType ?? 'application/json' } }));
}

const signal = (): AbortSignal => new AbortController().signal;

describe('live Valhalla routing', () => {
  it('posts the locations with costing auto to the base URL, and joins two legs with the stopover twice', async () => {
    const fetch = vi.fn(fixtureValhalla);
    const provider = new ValhallaRoutingProvider({ baseUrl: 'https://routing.example/', fetch, mode: 'direct' });
    const outcome = await provider.route(reykjavik, akureyri, signal(), [borgarnes]);
    const [url, init] = fetch.mock.calls[0]!;
    expect(url).toBe('https://routing.example/route');
    expect(init).toMatchObject({ method: 'POST', headers: { 'Content-Type': 'application/json' } });
    expect(JSON.parse(String(init.body))).toEqual({
      locations: [{ lat: 64.1466, lon: -21.9426 }, { lat: 64.5383, lon: -21.9206 }, { lat: 65.6885, lon: -18.1262 }],
      costing: 'auto',
    });
    if (!outcome.ok) throw new Error(outcome.message);
    const answer = JSON.parse(await (await fixtureValhalla('', init)).text()) as { trip: { summary: { length: number; time: number } } };
    expect(outcome.totalDistanceMeters).toBeCloseTo(answer.trip.summary.length * 1000, 6);
    expect(outcome.estimatedDurationSeconds).toBe(answer.trip.summary.time);
    // Each leg starts and ends at its locations, so the stopover appears twice in a row.
    const stopovers = outcome.points.flatMap((p, i) => (p.latitude === 64.5383 && p.longitude === -21.9206 ? [i] : []));
    expect(stopovers).toHaveLength(2);
    expect(stopovers[1]! - stopovers[0]!).toBe(1);
    expect(outcome.points[0]).toEqual({ latitude: 64.1466, longitude: -21.9426 });
    expect(outcome.points.at(-1)).toEqual({ latitude: 65.6885, longitude: -18.1262 });
  });

  it.each([
    ['no path (442)', 400, { error_code: 442, error: 'No path could be found for input', status_code: 400, status: 'Bad Request' }, 'route-not-found', 'Live Valhalla found no route (error 442: No path could be found for input).'],
    ['no road near a location (171)', 400, { error_code: 171, error: 'No suitable edges near location', status_code: 400 }, 'route-not-found', 'Live Valhalla found no route (error 171: No suitable edges near location).'],
    ['unconnected regions (170)', 400, { error_code: 170, error: 'Locations are in unconnected regions.' }, 'route-not-found', 'Live Valhalla found no route (error 170: Locations are in unconnected regions.).'],
    ['a distance limit (154)', 400, { error_code: 154, error: 'Path distance exceeds the max distance limit' }, 'provider-failure', 'Live Valhalla routing request failed with HTTP 400.'],
    ['a server error', 500, { error_code: 199, error: 'Unknown error' }, 'provider-failure', 'Live Valhalla routing request failed with HTTP 500.'],
    ['a gateway page', 502, '<html>Bad gateway</html>', 'provider-failure', 'Live Valhalla routing request failed with HTTP 502.'],
    ['a body that is not JSON', 200, '{"trip":', 'provider-failure', 'Live Valhalla routing response was not valid JSON.'],
    ['an error member with 200', 200, { error: 'Too many locations' }, 'route-not-found', 'Too many locations'],
    ['no trip', 200, {}, 'route-not-found', 'Live Valhalla reported no route.'],
    ['no legs', 200, { trip: { summary: { length: 1, time: 60 }, legs: [] } }, 'route-not-found', 'Live Valhalla route response contained no usable distance/duration/legs.'],
    ['a text length', 200, { trip: { summary: { length: '1', time: 60 }, legs: [{ shape: 'a' }] } }, 'route-not-found', 'Live Valhalla route response contained no usable distance/duration/legs.'],
    ['an empty shape', 200, { trip: { summary: { length: 1, time: 60 }, legs: [{ shape: '' }] } }, 'route-not-found', 'Live Valhalla route response contained no usable geometry.'],
    ['a one-point shape', 200, { trip: { summary: { length: 1, time: 60 }, legs: [{ shape: '_c`|@_c`|@' }] } }, 'route-not-found', 'Live Valhalla route response contained no usable geometry.'],
    ['a truncated shape', 200, { trip: { summary: { length: 1, time: 60 }, legs: [{ shape: '_c`|@_' }] } }, 'route-not-found', 'Live Valhalla route response contained no usable geometry.'],
  ])('reads %s', (_name, status, body, reason, message) => {
    expect(readValhallaAnswer(status, typeof body === 'string' ? body : JSON.stringify(body))).toEqual({ ok: false, reason, message });
  });

  it('answers the fixture service’s own no-route error as route-not-found', async () => {
    const provider = new ValhallaRoutingProvider({ baseUrl: '/valhalla', fetch: fixtureValhalla });
    const faraway: Place = { id: 'sea', name: 'Sea', latitude: 63.0, longitude: -30.0 };
    expect(await provider.route(reykjavik, faraway, signal(), [])).toMatchObject({ ok: false, reason: 'route-not-found' });
  });

  it('says aborted when the caller aborts, and its own words when the network fails', async () => {
    const controller = new AbortController();
    const hanging = vi.fn((_url: string, init: RequestInit) => new Promise<Response>((_, reject) => init.signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError')))));
    const pending = new ValhallaRoutingProvider({ baseUrl: '/v', fetch: hanging }).route(reykjavik, akureyri, controller.signal, []);
    controller.abort();
    expect(await pending).toEqual({ ok: false, reason: 'aborted', message: 'Live Valhalla route request was aborted.' });
    const offline = new ValhallaRoutingProvider({ baseUrl: '/v', fetch: () => Promise.reject(new TypeError('Failed to fetch')) });
    expect(await offline.route(reykjavik, akureyri, signal(), [])).toEqual({
      ok: false,
      reason: 'provider-failure',
      message: 'Live Valhalla routing request could not reach the service.',
    });
  });

  it('posts through the page’s own route in a page, and asks the service by a plain GET in the program window', async () => {
    const fetch = vi.fn(fixtureValhalla);
    const options = { baseUrl: 'https://routing.example', fetch };
    const paged = await new ValhallaRoutingProvider(options).route(reykjavik, akureyri, signal(), []);
    expect(fetch.mock.calls[0]![0]).toBe('/api/valhalla/route');
    expect(fetch.mock.calls[0]![1]).toMatchObject({ method: 'POST' });

    const native = await new ValhallaRoutingProvider({ ...options, mode: 'native' }).route(reykjavik, akureyri, signal(), []);
    const [url, init] = fetch.mock.calls[1]!;
    const sent = new URL(url);
    expect(sent.origin + sent.pathname).toBe('https://routing.example/route');
    expect(JSON.parse(sent.searchParams.get('json')!)).toEqual({ locations: [{ lat: 64.1466, lon: -21.9426 }, { lat: 65.6885, lon: -18.1262 }], costing: 'auto' });
    // No body and no header that would call for a preflight the service refuses.
    expect(init).toEqual({ method: 'GET', signal: expect.any(AbortSignal) });
    expect(native).toEqual(paged);
  });
});
