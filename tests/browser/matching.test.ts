import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { sectionByName } from '../../fixtures/model/roads';
import { FixtureClient } from '../../fixtures/client';
import { fixtureUpstreams, viteProxyTable } from '../../ui/dev/proxy';

// The matching runs in a Web Worker, which only a real browser has; its road
// geometry comes from the fixture service through the page's "/api" routes.

const pagesRoot = fileURLToPath(new URL('./pages', import.meta.url));
const projectRoot = fileURLToPath(new URL('../..', import.meta.url));
const fixture = new FixtureClient(inject('fixtureHttpOrigin'));

let server: ViteDevServer;
let browser: Browser;
let page: Page;
let pageUrl: string;

beforeAll(async () => {
  server = await createServer({
    configFile: false,
    root: pagesRoot,
    logLevel: 'silent',
    worker: { format: 'es' },
    server: { host: '127.0.0.1', port: 0, fs: { allow: [projectRoot] }, proxy: viteProxyTable(fixtureUpstreams(inject('fixtureHttpOrigin'))) },
  });
  await server.listen();
  const address = server.httpServer?.address();
  if (!address || typeof address === 'string') throw new Error('dev server has no port');
  pageUrl = `http://127.0.0.1:${address.port}/matching.html`;
  const executablePath = process.env.CHROMIUM_PATH || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath, args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

beforeEach(async () => {
  await fixture.reset();
  page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return () => page.close();
});

const NAMES = ['Hvalfjarðargöng - Kjalarnes', 'Holtavörðuheiði', 'Húnaþing', 'Vatnsskarð', 'Öxnadalsheiði'];
const points = NAMES.flatMap((name, i) => [...sectionByName(name).path].reverse().slice(i ? 1 : 0)).map(([longitude, latitude]) => ({ longitude, latitude }));
const place = (id: string, p: { latitude: number; longitude: number }) => ({ id, name: id, ...p });
const ROUTE = {
  id: 'journey-route:reykjavik->akureyri',
  origin: place('reykjavik', points[0]!),
  destination: place('akureyri', points.at(-1)!),
  via: [],
  geometry: { points },
  totalDistanceMeters: 389_000,
  estimatedDurationSeconds: 17_000,
};

type Answer = { ok: boolean; name?: string; elapsedMs: number; result?: { status: string; attributions: { roadNumber: string | null; roadSection: string | null; classification: string }[] } };
const resolve = (abortAfterMs?: number) =>
  page.evaluate(([route, after]) => (window as unknown as { matching: { resolve(r: unknown, a?: number): Promise<unknown> } }).matching.resolve(route, after), [ROUTE, abortAfterMs] as const) as Promise<Answer>;
const counts = () => page.evaluate(() => (window as unknown as { matching: { counts: { workers: number } } }).matching.counts);

describe('road matching in chromium', () => {
  it('matches Reykjavík → Akureyri to road 1 section by section in its worker, and once for a second ask', async () => {
    const answer = await resolve();
    expect(answer.ok).toBe(true);
    expect(answer.result!.status).toBe('complete');
    const matched = answer.result!.attributions.filter((a) => a.classification === 'matched');
    expect(matched.map((a) => `${a.roadNumber}/${a.roadSection}`)).toEqual(NAMES.map((n) => `1/${sectionByName(n).sectionCode}`));
    expect(await counts()).toEqual({ workers: 1 });
    const queries = (await fixture.requests('vegagerdin-road-geometry')).length;
    expect(queries).toBeGreaterThanOrEqual(20); // one or more per 16 km chunk
    await resolve();
    expect((await fixture.requests('vegagerdin-road-geometry')).length).toBe(queries);
  });

  it('stops on cancel while the geometry is still loading, and matches afresh after it', async () => {
    await fixture.setMode('vegagerdin-road-geometry', 'ok', { delayMs: 2_000 });
    const cancelled = await resolve(300);
    expect(cancelled).toMatchObject({ ok: false, name: 'AbortError' });
    expect(cancelled.elapsedMs).toBeLessThan(1_500);
    await fixture.reset();
    const again = await resolve();
    expect(again.result!.status).toBe('complete');
  });

  it('reports a "partial" match when one chunk query fails', async () => {
    await fixture.setMode('vegagerdin-road-geometry', 'status', { status: 503, times: 1 });
    const answer = await resolve();
    expect(answer.result!.status).toBe('partial');
  });
});
