// The built UI booting in chromium against the fixture service.
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { defaultDistDir, launchChromium, startUiServer, type UiServer } from '../support/ui-server';

let server: UiServer;
let browser: Browser;

/**
 * Records every boot state the scene passes through. "booting" lasts only for
 * the synchronous core start, so it is read from the records' old values.
 */
const RECORD_STATES = `
  window.__bootStates = [];
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.attributeName !== 'data-boot-state') continue;
      if (record.oldValue) window.__bootStates.push(record.oldValue);
    }
  }).observe(document, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['data-boot-state'] });
`;

async function openPage(viewport = { width: 1280, height: 800 }): Promise<Page> {
  const page = await browser.newPage({ viewport });
  await page.addInitScript(RECORD_STATES);
  return page;
}

async function waitReady(page: Page): Promise<void> {
  await page.waitForSelector('#scene[data-boot-state="ready"]', { timeout: 15_000 });
}

beforeAll(async () => {
  [server, browser] = await Promise.all([startUiServer({ upstream: inject('fixtureHttpOrigin') }), launchChromium()]);
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

describe('built document', () => {
  it('names one module script and one style sheet, and every asset "<base>-<8-char hash>.<ext>"', () => {
    const html = readFileSync(join(defaultDistDir(), 'index.html'), 'utf8');
    const scripts = [...html.matchAll(/<script\b[^>]*>/g)].map((match) => match[0]);
    const sheets = [...html.matchAll(/<link rel="stylesheet"[^>]*>/g)].map((match) => match[0]);
    expect(scripts).toHaveLength(1);
    expect(scripts[0]).toMatch(/type="module" crossorigin src="\/assets\/index-[A-Za-z0-9_-]{8}\.js"/);
    expect(sheets).toHaveLength(1);
    expect(sheets[0]).toMatch(/href="\/assets\/index-[A-Za-z0-9_-]{8}\.css"/);
    expect(html).not.toMatch(/<style|<script>|\sstyle="/);
    for (const file of readdirSync(join(defaultDistDir(), 'assets'))) {
      expect(file).toMatch(/^[\w.-]+-[A-Za-z0-9_-]{8}\.[a-z0-9]+$/);
    }
  });
});

describe('built document before the interface runs', () => {
  it('shows no value a source has not sent: every reading of the card is "—"', () => {
    const html = readFileSync(join(defaultDistDir(), 'index.html'), 'utf8');
    const card = html.slice(html.indexOf('<section class="hero-card"'), html.indexOf('</section>', html.indexOf('<section class="hero-card"')));
    const values = [...card.matchAll(/<(?:span|strong) (?:id="(?:temperature|wind|uv-index|sunrise|sunset)-value"[^>]*|class="metric-value")>([^<]*)</g)].map((match) => match[1]);
    expect(values).toEqual(['—', '—', '—', '—', '—', '—']);
  });
});

describe('boot in chromium', () => {
  it('reaches "ready" through every state, with the build attributes written', async () => {
    const page = await openPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await waitReady(page);
    const seen = await page.evaluate(() => ({
      states: (window as any).__bootStates as string[],
      html: { ...document.documentElement.dataset, lang: document.documentElement.lang },
      scene: { ...document.getElementById('scene')!.dataset },
      busy: document.getElementById('scene')!.getAttribute('aria-busy'),
    }));
    expect([...seen.states, seen.scene.bootState]).toEqual(['booting', 'detecting-graphics', 'starting-ui', 'ready']);
    expect(seen.busy).toBe('false');
    expect(seen.html).toMatchObject({ lang: 'is', uiVariant: 'classic', runtimeProfile: 'production', temperatureUnit: 'celsius' });
    expect(seen.scene).toMatchObject({ runtimeProfile: 'production', testerBuild: 'false', uiVariant: 'classic' });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('renders the document\'s own frame before it fetches the interface module, showing no value yet', async () => {
    const page = await openPage();
    // The frames after the document is parsed, and what the first of them holds.
    await page.addInitScript(`document.addEventListener('DOMContentLoaded', () => {
      window.__frames = [];
      const frame = () => {
        if (window.__frames.length === 0) {
          window.__firstFrame = {
            bootState: document.getElementById('scene').getAttribute('data-boot-state'),
            hero: document.querySelector('.hero-card').getAttribute('data-hero-state'),
            masterScene: document.querySelector('.master-scene') !== null,
          };
        }
        window.__frames.push(performance.now());
        if (window.__frames.length < 3) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });`);
    await page.goto(server.url);
    await waitReady(page);
    const seen = await page.evaluate(() => ({
      firstFrame: (window as any).__firstFrame,
      frames: (window as any).__frames as number[],
      painted: performance.getEntriesByName('first-contentful-paint').length,
      appFetch: performance.getEntriesByType('resource').find((entry) => /\/assets\/app-[\w-]{8}\.js$/.test(entry.name))?.startTime,
    }));
    expect(seen.firstFrame).toEqual({ bootState: null, hero: 'loading', masterScene: false });
    expect(seen.painted).toBe(1);
    // The second frame's callback runs once the first has been rendered.
    expect(seen.appFetch).toBeGreaterThanOrEqual(seen.frames[1]!);
    await page.close();
  });

  it('places the selectors before the live badge and switches language and units for good', async () => {
    const page = await openPage();
    await page.goto(server.url);
    await waitReady(page);
    const order = await page.$$eval('.top-bar > *', (elements) => elements.map((element) => element.className));
    expect(order.slice(-3)).toEqual(['language-selector', 'language-selector unit-selector', 'live-badge']);

    await page.click('.language-selector__button[data-language="en"]');
    await page.click('[data-wind-speed-unit="miles-per-hour"]');
    await page.reload();
    await waitReady(page);
    const after = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      kicker: document.querySelector('.location-kicker')!.textContent,
      sceneLabel: document.getElementById('scene')!.getAttribute('aria-label'),
      pressed: [...document.querySelectorAll('.top-bar [aria-pressed="true"]')].map((b) => b.textContent),
    }));
    expect(after).toEqual({ lang: 'en', kicker: 'Current location', sceneLabel: 'Live weather scene', pressed: ['EN', '°C', 'mph', 'km', 'mm'] });
    await page.close();
  });

  it('stops at a missing #scene with its error and starts nothing', async () => {
    const page = await openPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const html = readFileSync(join(defaultDistDir(), 'index.html'), 'utf8').replace('id="scene"', 'id="not-the-scene"');
    await page.route(`${server.url}/`, (route) => route.fulfill({ status: 200, contentType: 'text/html', body: html }));
    await page.goto(server.url);
    await page.waitForFunction(() => document.readyState === 'complete');
    await expect.poll(() => errors).toEqual(['Required scene element not found: #scene']);
    expect(await page.locator('.language-selector').count()).toBe(0);
    await page.close();
  });

  it('says in the stored language that the interface did not start when its module cannot load', async () => {
    const seen: Record<string, unknown>[] = [];
    for (const language of ['is', 'en']) {
      const page = await openPage();
      const errors: string[] = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.addInitScript((stored) => localStorage.setItem('frelka.language', stored), language);
      await page.route(/\/assets\/app-[\w-]{8}\.js$/, (route) => route.fulfill({ status: 404, body: '' }));
      await page.goto(server.url);
      await page.waitForSelector('#scene[data-boot-state="failed"]', { timeout: 10_000 });
      seen.push(await page.evaluate(() => ({
        status: document.getElementById('scene-status')!.textContent,
        busy: document.getElementById('scene')!.getAttribute('aria-busy'),
        hero: document.querySelector('.hero-card')!.getAttribute('data-hero-state'),
        temperature: document.getElementById('temperature-value')!.textContent,
        temperatureShown: getComputedStyle(document.getElementById('temperature-value')!).color !== 'rgba(0, 0, 0, 0)',
        live: document.querySelector<HTMLElement>('.live-badge')!.checkVisibility(),
        buttons: [...document.querySelectorAll<HTMLButtonElement>('.hero-footer button:not([hidden])')].map((button) => button.disabled),
      })));
      expect(errors).toHaveLength(1);
      await page.close();
    }
    expect(seen).toEqual([
      { status: 'Viðmótið fór ekki í gang. Lokaðu forritinu og opnaðu það aftur.', busy: 'false', hero: 'failed', temperature: '—', temperatureShown: true, live: false, buttons: [true, true] },
      { status: 'The interface did not start. Close the program and open it again.', busy: 'false', hero: 'failed', temperature: '—', temperatureShown: true, live: false, buttons: [true, true] },
    ]);
  });

  it('looks finished at 800x600 (screenshot for review)', async () => {
    const page = await openPage({ width: 800, height: 600 });
    await page.goto(server.url);
    await waitReady(page);
    const dir = resolve('test-results');
    mkdirSync(dir, { recursive: true });
    await page.screenshot({ path: join(dir, 'boot-800x600.png') });
    // Nothing of the skeleton spills sideways out of the window.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    expect(overflow).toBeLessThanOrEqual(0);
    await page.close();
  });
});
