// The shared map in chromium, through the map check of the built UI: the
// offline base with no network and no key, the keyed style from the fixture
// service, the fallback when that style fails, fitting, Escape, popups, and
// the unavailable state without WebGL 2.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from 'vitest';
import { FixtureClient, type FixtureModeName } from '../../fixtures/client';
import { mapMessages } from '../../ui/map/map.i18n';
import { launchChromium, startUiServer, type UiServer } from '../support/ui-server';
import { screenshot } from './weather-page';

interface MapReport {
  mapState?: string;
  mapBase?: string;
  mapFallback?: string;
  mapPixels?: string;
  mapError?: string;
}

const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
let server: UiServer;
let browser: Browser;
let page: Page | undefined;
/** Requests the page made (workers included), by URL. */
let requested: string[] = [];

beforeAll(async () => {
  [server, browser] = await Promise.all([startUiServer({ upstream: inject('fixtureHttpOrigin') }), launchChromium()]);
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

beforeEach(async () => {
  await fixture.reset();
  await page?.close();
  page = undefined;
  requested = [];
});

interface OpenOptions {
  query?: string;
  /** Refuse every request that leaves the UI's own origin. */
  offline?: boolean;
  noWebGl2?: boolean;
}

async function openMap(options: OpenOptions = {}): Promise<{ page: Page; report: MapReport }> {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 }, ignoreHTTPSErrors: true });
  page = await context.newPage();
  context.on('request', (request) => { requested.push(request.url()); });
  if (options.offline) await context.route((url) => url.origin !== server.url, (route) => route.abort('internetdisconnected'));
  if (options.noWebGl2) {
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, type: string, ...rest: unknown[]) {
        return type === 'webgl2' ? null : (original as (...args: unknown[]) => unknown).call(this, type, ...rest);
      } as typeof original;
    });
  }
  await page.goto(`${server.url}/?map-check&${options.query ?? ''}`);
  await page.click('#frelka-map-check-open');
  await page.waitForFunction(() => ['ready', 'unavailable'].includes(document.body.dataset.mapState ?? ''), null, { timeout: 30_000 });
  return { page, report: await page.evaluate(() => ({ ...document.body.dataset }) as MapReport) };
}

const pixelsOf = (report: MapReport): Record<string, number> => JSON.parse(report.mapPixels ?? '{}') as Record<string, number>;
const mapAssets = () => requested.filter((url) => url.startsWith(`${server.url}/assets/`)).map((url) => url.replace(/^.*\/assets\/|-[\w-]{8}\.\w+$/g, ''));

describe('the offline base map', () => {
  it('opens with no key and no network, draws Iceland, fits, and closes with Escape back to its button', async () => {
    const { page, report } = await openMap({ query: 'key=', offline: true });
    expect(report).toMatchObject({ mapState: 'ready', mapBase: 'offline', mapFallback: 'false' });
    // The frame read back: sea all round, Iceland's land in the middle, nothing left blank.
    const pixels = pixelsOf(report);
    expect(pixels.land).toBeGreaterThan(20_000);
    expect(pixels.sea).toBeGreaterThan(pixels.land! * 2);
    expect(pixels.blank).toBe(0);
    expect(mapAssets()).toEqual(expect.arrayContaining(['maplibre-gl', 'maplibre-gl-worker', 'frelka-iceland-base']));
    expect(requested.filter((url) => !url.startsWith(server.url) && /maptiler|glyph|tiles/.test(url))).toEqual([]);
    expect(await page.locator('.frelka-map-place', { hasText: 'Akureyri' }).isVisible()).toBe(true);
    expect(await page.locator('.maplibregl-ctrl-attrib').textContent()).toContain('Natural Earth');
    await screenshot(page, 'map-offline.png');

    // Fit to two points near Reykjavík: the zoom stops at the maximum, the view holds both.
    const fit = await page.evaluate(() => (window as never as { frelkaMapCheck: { fit(p: number[][], o: object): { zoom: number; bounds: number[] } } })
      .frelkaMapCheck.fit([[-21.95, 64.14], [-21.85, 64.16]], { padding: { top: 115, right: 70, bottom: 115, left: 70 }, maxZoom: 8 }));
    expect(fit.zoom).toBe(8);
    const [west, south, east, north] = fit.bounds;
    expect(west).toBeLessThan(-21.95);
    expect(east).toBeGreaterThan(-21.85);
    expect(south).toBeLessThan(64.14);
    expect(north).toBeGreaterThan(64.16);
    // A wide set fits below the maximum.
    const wide = await page.evaluate(() => (window as never as { frelkaMapCheck: { fit(p: number[][], o: object): { zoom: number } } })
      .frelkaMapCheck.fit([[-24.5, 63.3], [-13.5, 66.6]], { padding: 55, maxZoom: 9 }));
    expect(wide.zoom).toBeLessThan(6);

    expect(await page.evaluate(() => document.activeElement?.className)).toBe('frelka-map-surface__close');
    await page.keyboard.press('Escape');
    expect(await page.locator('.frelka-map-surface').isHidden()).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('frelka-map-check-open');
  });

  it('shows service text in a popup as text, never as markup', async () => {
    const { page } = await openMap({ query: 'key=' });
    const html = await page.evaluate(() => (window as never as { frelkaMapCheck: { popup(lines: object[]): string } })
      .frelkaMapCheck.popup([{ value: '<img src=x onerror="window.__popupInjected = 1">', label: '<b>Svæði</b>' }]));
    expect(html).not.toContain('<img');
    expect(await page.locator('.maplibregl-popup .frelka-map-popup').textContent())
      .toBe('<b>Svæði</b>: <img src=x onerror="window.__popupInjected = 1">');
    expect(await page.locator('.maplibregl-popup img, .maplibregl-popup b').count()).toBe(0);
    expect(await page.evaluate(() => (window as never as { __popupInjected?: number }).__popupInjected)).toBeUndefined();
  });
});

describe('the keyed style', () => {
  it('is asked for with the key URL-encoded and drawn', async () => {
    const { report } = await openMap({ query: `key=${encodeURIComponent('a+b c/&=')}` });
    expect(report).toMatchObject({ mapState: 'ready', mapBase: 'keyed', mapFallback: 'false' });
    const styles = await fixture.requests('maptiler-style');
    expect(styles.map((request) => [request.path, request.query])).toEqual([['/maptiler/maps/hybrid-v4/style.json', 'key=a%2Bb%20c%2F%26%3D']]);
    // The style's tiles came from the fixture service too, each with the key.
    const tiles = await fixture.requests('maptiler-tiles');
    expect(tiles.length).toBeGreaterThan(2);
    expect(tiles.every((request) => request.query === 'key=a%2Bb%20c%2F%26%3D')).toBe(true);
    const pixels = pixelsOf(report);
    expect(pixels.other).toBeGreaterThan(100_000);
    expect(pixels.blank).toBe(0);
  });

  it.each<[string, FixtureModeName, number | undefined]>([
    ['HTTP 503', 'status', 503], ['HTTP 403 (a refused key)', 'status', 403], ['a broken body', 'malformed', undefined], ['an HTML page', 'html', undefined],
  ])(
    'falls back to the offline base with a note when the style service answers %s',
    async (_label, mode, status) => {
      await fixture.setMode('maptiler-style', mode, status ? { status } : {});
      const { page, report } = await openMap({ query: 'lang=en' });
      expect(report).toMatchObject({ mapState: 'ready', mapBase: 'offline', mapFallback: 'true' });
      expect(pixelsOf(report).land).toBeGreaterThan(20_000);
      expect(await page.locator('.frelka-map-surface__note').textContent()).toBe(mapMessages.en['map.offline.note']);
      expect(await page.locator('.frelka-map-surface__note').isVisible()).toBe(true);
    },
  );
});

describe('without WebGL 2', () => {
  it('shows the unavailable state with its reason and loads no map library', async () => {
    const { page, report } = await openMap({ query: 'key=', noWebGl2: true });
    expect(report.mapState).toBe('unavailable');
    expect(await page.locator('.frelka-map-surface__unavailable').textContent())
      .toBe(`${mapMessages.is['map.unavailable.title']}${mapMessages.is['map.unavailable.webgl']}`);
    expect(mapAssets()).not.toContain('maplibre-gl');
  });
});
