import { describe, expect, it, vi } from 'vitest';
import { CAP_FEED_RELAY_PATH, fetchActiveCapFeed, readCapFeed } from './cap-feed';
import { parseCapPolygon, parseCapPolygons } from './cap-polygon';
import { FAXAFLOI, metRecord } from './__fixtures__/cap-records';

describe('reading the active feed', () => {
  it.each([
    [204, '', 'an empty list'],
    [200, '[]', 'an empty list'],
  ])('HTTP %i with body %j gives %s', (status, body) => {
    expect(readCapFeed(status, body)).toEqual([]);
  });

  it.each([
    [503, '{"detail":"Internal Server Error"}', 'IMO CAP request failed (503).'],
    [200, '', 'IMO CAP response body is empty (HTTP 200).'],
    [200, '  \n', 'IMO CAP response body is empty (HTTP 200).'],
    [200, '{"detail":"x"}', 'IMO CAP response is invalid: expected an array.'],
  ])('HTTP %i with body %j fails with %s', (status, body, message) => {
    expect(() => readCapFeed(status, body)).toThrow(message);
  });

  it('fails an HTML page answered with 200 as invalid JSON', () => {
    expect(() => readCapFeed(200, '<!doctype html><html></html>')).toThrow(/^IMO CAP response is not valid JSON: /);
  });

  it('keeps the records of a real-shaped feed', () => {
    const feed = [metRecord(), metRecord({ area_id: '3' })];
    expect(readCapFeed(200, JSON.stringify(feed))).toEqual(feed);
  });

  it('asks the same-origin relay path with the service headers', async () => {
    const fetch = vi.fn(async () => new Response(JSON.stringify([metRecord()]), { status: 200 }));
    const feed = await fetchActiveCapFeed({ fetch });
    expect(feed).toHaveLength(1);
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe(CAP_FEED_RELAY_PATH);
    expect(init.headers).toEqual({ Accept: 'application/json', 'x-vi-api-version': '2026-04-14' });
  });

  it('ends a stalled request with a clear error', async () => {
    const fetch = vi.fn(() => new Promise<Response>(() => {}));
    await expect(fetchActiveCapFeed({ fetch, timeoutMs: 20 })).rejects.toThrow('IMO CAP request timed out.');
  });

  it('an aborted caller sees an AbortError', async () => {
    const abort = new AbortController();
    const fetch = vi.fn(() => new Promise<Response>(() => {}));
    const pending = fetchActiveCapFeed({ fetch, signal: abort.signal });
    abort.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('the CAP polygon rule', () => {
  it('reads latitude-longitude pairs of a closed ring', () => {
    expect(parseCapPolygon(` ${FAXAFLOI} `)).toEqual([
      [64.05, -22.75], [64.62, -22.45], [64.7, -21.55], [64.28, -21.35], [63.98, -21.75], [64.05, -22.75],
    ]);
  });

  it.each([
    ['empty', '   '],
    ['open ring', '64,-22 65,-22 65,-21 64,-21.5'],
    ['three points', '64,-22 65,-22 64,-22'],
    ['three numbers in a point', '64,-22,1 65,-22 65,-21 64,-22'],
    ['latitude out of range', '91,-22 65,-22 65,-21 91,-22'],
    ['longitude out of range', '64,-181 65,-22 65,-21 64,-181'],
    ['not a number', '64,x 65,-22 65,-21 64,x'],
    ['not a text', 42],
  ])('%s gives no polygon', (_, text) => {
    expect(parseCapPolygon(text)).toEqual([]);
  });

  it('reads a list of texts and drops the broken ones', () => {
    expect(parseCapPolygons([FAXAFLOI, '1,2 3,4'])).toHaveLength(1);
    expect(parseCapPolygons(FAXAFLOI)).toHaveLength(1);
    expect(parseCapPolygons(undefined)).toEqual([]);
  });
});
