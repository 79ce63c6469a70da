// The developer heads-up panel in chromium: the tester build opened with
// developer=1 (build/tester), and the delivered build without any of it.
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchChromium, startUiServer, type UiServer } from '../support/ui-server';
import { openApp, viewportScreenshot } from './weather-page';

const TESTER_DIST = process.env.FRELKA_TESTER_DIST_DIR ?? resolve(process.cwd(), 'build/tester/dist');

let delivered: UiServer;
let tester: UiServer;
let browser: Browser;

beforeAll(async () => {
  const upstream = inject('fixtureHttpOrigin');
  [delivered, tester, browser] = await Promise.all([
    startUiServer({ upstream }), startUiServer({ upstream, distDir: TESTER_DIST }), launchChromium(),
  ]);
});

afterAll(async () => {
  await browser?.close();
  await Promise.all([delivered?.close(), tester?.close()]);
});

async function waitReady(page: Page): Promise<void> {
  await page.waitForSelector('#scene[data-boot-state="ready"]', { timeout: 20_000 });
}

/** Every data-quality-* attribute anywhere in the document. */
const qualityAttributes = (page: Page): Promise<string[]> => page.evaluate(() =>
  [...document.querySelectorAll('*')].flatMap((element) => element.getAttributeNames().filter((name) => name.startsWith('data-quality-'))));

const activeTab = (page: Page) => page.evaluate(() => ({
  focused: document.activeElement?.id,
  selected: [...document.querySelectorAll('[role="tab"][aria-selected="true"]')].map((tab) => tab.id),
  tabIndexes: [...document.querySelectorAll('[role="tab"]')].map((tab) => (tab as HTMLElement).tabIndex),
  shown: [...document.querySelectorAll('[role="tabpanel"]')].filter((panel) => !(panel as HTMLElement).hidden).map((panel) => panel.id),
  active: document.getElementById('developer-panel')!.dataset.activeHudTab,
}));

describe('builds without developer tools', () => {
  it.each([
    ['the delivered build, even with developer=1', () => delivered.url, '?developer=1'],
    ['a tester build without developer=1', () => tester.url, ''],
  ])('%s: no panel, no quality profile, rendering "Jafnvægi"', async (_name, url, query) => {
    const page = await openApp(browser, url(), { query });
    await waitReady(page);
    await page.waitForTimeout(1200);
    expect(await qualityAttributes(page)).toEqual([]);
    expect(await page.isHidden('#toggle-developer-panel')).toBe(true);
    expect(await page.isHidden('#developer-panel')).toBe(true);
    expect(await page.locator('#developer-data-mode-indicator').count()).toBe(0);
    expect(await page.getAttribute('#scene-status', 'title')).toBe('Teikning: Jafnvægi');
    expect(await page.textContent('.provider-label')).toBe('Lifandi gögn · Veðurstofa Íslands o.fl.');
    await page.close();
  });
});

describe('the tester build with developer=1', () => {
  let page: Page;

  beforeAll(async () => {
    page = await openApp(browser, tester.url, { query: '?developer=1', viewport: { width: 1440, height: 900 } });
    await waitReady(page);
    await page.waitForSelector('#developer-quality-profile', { state: 'attached', timeout: 20_000 });
  });

  afterAll(() => page?.close());

  it('opens from "Developer Mode" in mock mode, saying so on screen', async () => {
    await page.click('#toggle-developer-panel');
    expect(await page.getAttribute('#toggle-developer-panel', 'aria-expanded')).toBe('true');
    expect(await page.isVisible('#developer-panel')).toBe(true);
    expect(await page.textContent('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');
    expect(await page.textContent('.provider-label')).toBe('Scene Engine · prufugögn');
    expect(await page.getAttribute('#scene', 'data-quality-profile')).toMatch(/^(balanced|low)$/);
    await page.waitForSelector('#developer-panel[data-diagnostics-ready="true"]');
  });

  it('moves between tabs with the arrow keys, Home and End, as a tab list', async () => {
    expect(await page.getAttribute('.developer-tabs', 'role')).toBe('tablist');
    await page.focus('#developer-tab-weather');
    await page.keyboard.press('ArrowRight');
    expect(await activeTab(page)).toEqual({
      focused: 'developer-tab-rendering', selected: ['developer-tab-rendering'], tabIndexes: [-1, -1, 0, -1, -1],
      shown: ['developer-panel-rendering'], active: 'rendering',
    });
    expect(await page.textContent('#hud-v2-compositor')).toMatch(/^(Accelerated|Legacy safe)$/);
    await page.keyboard.press('End');
    expect((await activeTab(page)).focused).toBe('developer-tab-debug');
    expect(await page.textContent('#hud-v2-build-profile')).toBe('tester');
    expect(await page.textContent('#hud-v2-provider')).toBe('mock');
    await page.keyboard.press('ArrowRight');
    expect((await activeTab(page)).shown).toEqual(['developer-panel-scene']);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Home');
    expect(await activeTab(page)).toMatchObject({ focused: 'developer-tab-scene', selected: ['developer-tab-scene'] });
    await page.click('#developer-tab-weather');
    expect((await activeTab(page)).shown).toEqual(['developer-panel-weather']);
  });

  it('switches to live and picks a place with the keyboard through the combobox', async () => {
    await page.check('input[name="developer-data-mode"][value="live"]');
    await page.waitForSelector('#scene[data-developer-mode="live"][data-provider-status="ready"]', { timeout: 30_000 });
    expect(await page.textContent('#developer-data-mode-indicator')).toBe('Gagnahamur: lifandi gögn');
    expect(await page.textContent('.provider-label')).toBe('Lifandi gögn · Veðurstofa Íslands o.fl.');

    const search = page.locator('#developer-location-search');
    expect(await search.getAttribute('role')).toBe('combobox');
    await search.focus();
    await search.fill('Akur');
    expect(await search.getAttribute('aria-expanded')).toBe('true');
    expect(await page.getAttribute('#developer-location-results', 'role')).toBe('listbox');
    const options = page.locator('#developer-location-results [role="option"]');
    expect(await options.count()).toBeGreaterThan(1);
    await page.keyboard.press('ArrowDown');
    expect(await search.getAttribute('aria-activedescendant')).toBe('developer-location-option-1');
    expect(await options.nth(1).getAttribute('aria-selected')).toBe('true');
    const chosen = (await options.nth(1).textContent())!.split(', ')[0];
    await viewportScreenshot(page, 'developer-panel-combobox.png');
    await page.keyboard.press('Enter');
    expect(await search.getAttribute('aria-expanded')).toBe('false');
    expect(await search.inputValue()).toBe(chosen);
    await page.waitForFunction((name) => document.getElementById('location-name')?.textContent === name, chosen);

    await search.fill('Vík');
    await page.keyboard.press('Escape');
    expect(await search.inputValue()).toBe(chosen);
  });

  it('clears a preview on a mode change, and calls the data test data while it shows', async () => {
    await page.selectOption('#rain-preview-select', '5');
    await page.waitForFunction(() => document.querySelector('.provider-label')?.textContent === 'Scene Engine · prufugögn');
    expect(await page.getAttribute('#scene', 'data-rain-preview-rate')).toBe('5');
    await page.check('input[name="developer-data-mode"][value="mock"]');
    expect(await page.getAttribute('#scene', 'data-rain-preview-rate')).toBeNull();
    expect(await page.inputValue('#rain-preview-select')).toBe('auto');
    expect(await page.getAttribute('#scene', 'data-weather-preview-lifecycle')).toBe('cleared-for-mock');
    expect(await page.textContent('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');
  });

  it('fills the performance monitor from the frame-rate meter', async () => {
    await page.waitForFunction(() => document.getElementById('developer-panel')!.dataset.qualityHudReady === 'true'
      && Number(document.getElementById('developer-panel')!.dataset.qualityHudAverageFps) > 0, undefined, { timeout: 10_000 });
    expect(await page.textContent('#quality-hud-fps')).toMatch(/^\d+$/);
    expect(await page.textContent('#quality-hud-reason')).not.toBe('Mælingar hitna upp…');
    await page.selectOption('#developer-quality-profile', 'battery-saver');
    expect(await page.getAttribute('#scene', 'data-quality-performance-level')).toBe('low');
    expect(await page.getAttribute('#scene-status', 'title')).toBe('Teikning: Lágt');
    await viewportScreenshot(page, 'developer-panel.png');
  });
});
