import { describe, expect, it } from 'vitest';
import type { TransportResponse } from '../../core/transport';
import { SharedImoXmlSource } from './shared-imo-xml-source';

const ok: TransportResponse = { status: 200, contentType: 'text/xml', body: '<forecasts />' };

function pendingSource() {
  const calls: { query: string; signal?: AbortSignal; settle: (answer: TransportResponse | Error) => void }[] = [];
  const inner = {
    getXml: (query: URLSearchParams, signal?: AbortSignal) =>
      new Promise<TransportResponse>((resolve, reject) => {
        calls.push({ query: query.toString(), signal, settle: (a) => (a instanceof Error ? reject(a) : resolve(a)) });
      }),
  };
  let clock = 0;
  const source = new SharedImoXmlSource(inner, 60_000, () => clock);
  return { source, calls, advance: (ms: number) => { clock += ms; } };
}

const query = new URLSearchParams('ids=1477');

describe('SharedImoXmlSource', () => {
  it('serves the card and the forecast panel from one station request, and again within a minute', async () => {
    const { source, calls, advance } = pendingSource();
    const card = source.getXml(query);
    const panel = source.getXml(query);
    expect(calls).toHaveLength(1);
    calls[0]!.settle(ok);
    await expect(Promise.all([card, panel])).resolves.toEqual([ok, ok]);
    advance(30_000);
    await expect(source.getXml(query)).resolves.toBe(ok);
    expect(calls).toHaveLength(1);
    advance(31_000);
    void source.getXml(query);
    expect(calls).toHaveLength(2);
  });

  it('keeps the request for a caller still waiting when another gives up, and aborts it when all have', async () => {
    const { source, calls } = pendingSource();
    const first = new AbortController();
    const second = new AbortController();
    const a = source.getXml(query, first.signal);
    const b = source.getXml(query, second.signal);
    first.abort();
    await expect(a).rejects.toMatchObject({ name: 'AbortError' });
    expect(calls[0]!.signal?.aborted).toBe(false);
    second.abort();
    await expect(b).rejects.toMatchObject({ name: 'AbortError' });
    expect(calls[0]!.signal?.aborted).toBe(true);
    void source.getXml(query);
    expect(calls).toHaveLength(2);
  });

  it('never hands a failure or an error status to a later caller', async () => {
    const { source, calls } = pendingSource();
    const failed = source.getXml(query);
    calls[0]!.settle(new Error('IMO request failed: timeout'));
    await expect(failed).rejects.toThrow('IMO request failed: timeout');
    const unavailable = source.getXml(query);
    expect(calls).toHaveLength(2);
    calls[1]!.settle({ status: 503, contentType: 'text/html', body: '' });
    await expect(unavailable).resolves.toMatchObject({ status: 503 });
    void source.getXml(query);
    expect(calls).toHaveLength(3);
  });
});
