// The transports and the development proxy in a real browser page: chromium
// loads the built UI from the preview server, whose "/api/…" routes lead to the
// fixture service.
import { describe, expect, it } from 'vitest';
import { useBundlePage } from '../support/bundle-page';

/** The transport modules as one script that puts them on window.transport. */
const bundled = useBundlePage({ entry: 'ui/core/transport/index.ts', name: 'transport' });
const { fixture } = bundled;

describe('development proxy', () => {
  it('keeps "/api/imo" from capturing "/api/imo-weather" and passes path and query through', async () => {
    const answers = await bundled.page.evaluate(async () => {
      const get = async (url: string) => {
        const response = await fetch(url);
        return { status: response.status, type: response.headers.get('content-type') ?? '', start: (await response.text()).slice(0, 40) };
      };
      return {
        xml: await get('/api/imo/?op_w=xml&type=forec&lang=is&view=xml&ids=1'),
        hour: await get('/api/imo-weather/observations/aws/hour?stations=1475'),
      };
    });
    expect(answers.xml.type).toContain('xml');
    expect(answers.hour.type).toContain('json');
    const xmlLog = await fixture.requests('imo-xml');
    const hourLog = await fixture.requests('imo-observations-hour');
    expect(xmlLog.map((r) => r.query)).toEqual(['op_w=xml&type=forec&lang=is&view=xml&ids=1']);
    expect(hourLog.map((r) => r.query)).toEqual(['stations=1475']);
  });

  it('stamps the avalanche answer with the time it was fetched', async () => {
    const stamp = await bundled.page.evaluate(async () => {
      const response = await fetch('/api/imo-avalanche/forecast/details/1/?lang=is');
      return { status: response.status, fetchedAt: response.headers.get('x-frelka-source-fetched-at'), now: Date.now() };
    });
    expect(stamp.fetchedAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z$/);
    const age = stamp.now - Date.parse(stamp.fetchedAt!);
    expect(age).toBeGreaterThanOrEqual(-1000);
    expect(age).toBeLessThan(60_000);
  });
});

describe('transports in proxy mode', () => {
  it('reads the IMO XML forecast through "/api/imo/?"', async () => {
    const result = await bundled.page.evaluate(async () => {
      const { ImoXmlTransport } = (window as any).transport;
      const response = await new ImoXmlTransport().getXml(new URLSearchParams({ op_w: 'xml', type: 'forec', lang: 'is', view: 'xml', ids: '1' }));
      return { status: response.status, hasForecast: response.body.includes('<forecast') };
    });
    expect(result).toEqual({ status: 200, hasForecast: true });
  });

  it.each([
    ['html', {}, 'IMO hazard service returned HTML instead of JSON.'],
    ['status', { status: 502 }, 'IMO hazard request failed with HTTP 502.'],
    ['malformed', {}, 'IMO hazard service returned invalid JSON.'],
  ] as const)('the hazard transport rejects a %s answer', async (mode, options, message) => {
    await fixture.setMode('imo-quakes', mode, options);
    const error = await bundled.page.evaluate(async () => {
      const { ImoHazardTransport } = (window as any).transport;
      return new ImoHazardTransport().getJson('earthquakes').then(() => 'resolved', (e: Error) => e.message);
    });
    expect(error).toBe(message);
  });

  it('sends the API version header for earthquakes only', async () => {
    await bundled.page.evaluate(async () => {
      const { ImoHazardTransport } = (window as any).transport;
      await new ImoHazardTransport().getJson('earthquakes');
      await new ImoHazardTransport().getJson('volcano');
    });
    const [quakes] = await fixture.requests('imo-quakes');
    const [volcano] = await fixture.requests('imo-volcano');
    expect(quakes!.headers['x-vi-api-version']).toBe('2026-07-01');
    expect(volcano!.headers['x-vi-api-version']).toBeUndefined();
  });

  it('wraps aurora failures with the resource and lets an abort through', async () => {
    await fixture.setMode('swpc-kp-forecast', 'status', { status: 503 });
    await fixture.setMode('swpc-kp', 'stall', { delayMs: 5000 });
    const result = await bundled.page.evaluate(async () => {
      const { AuroraTransport } = (window as any).transport;
      const transport = new AuroraTransport();
      const failed = await transport.getJson('kp-forecast').then(() => 'resolved', (e: Error) => e.message);
      const controller = new AbortController();
      const pending = transport.getJson('kp', new URLSearchParams(), controller.signal);
      setTimeout(() => controller.abort(), 50);
      const aborted = await pending.then(() => 'resolved', (e: Error) => e.name);
      return { failed, aborted };
    });
    expect(result).toEqual({ failed: 'Aurora kp-forecast: HTTP 503.', aborted: 'AbortError' });
  });
});
