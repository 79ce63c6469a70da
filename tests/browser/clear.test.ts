// The clear interface variant (build/clear, a tester build) in chromium: its
// frame, the switched-off ad slots among the cards, the settings panel and
// the layout reset, on wide and narrow windows.
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { texts, useWeatherSuite, viewportScreenshot } from './weather-page';

const { open, fixture } = useWeatherSuite(process.env.FRELKA_CLEAR_DIST_DIR ?? resolve(process.cwd(), 'build/clear/dist'));

const CLEAR_ORDER = ['national-summary', 'forecast', 'road-weather', 'warnings', 'aurora', 'air-quality', 'earth', 'volcano', 'journey'];
const SIDEBAR = ['Yfirlit', 'Veður', 'Ísland í dag', 'Vegaveður', 'Norðurljós', 'Loftgæði', 'Viðvaranir', 'Jarðhræringar', 'Eldvirkni', 'Ferð'];
const BOTTOM = ['Yfirlit', 'Veður', 'Kort', 'Ferð', 'Meira'];

async function ready(page: Page): Promise<void> {
  await page.waitForSelector('#scene[data-boot-state="ready"]', { timeout: 30_000 });
  await page.waitForSelector('#dashboard-modules > #volcano-panel', { timeout: 30_000 });
}

/** The container's children as module ids and slot names, the reset button left out. */
const containerOrder = (page: Page) =>
  page.$$eval('#dashboard-modules > [data-dashboard-module], #dashboard-modules > [data-ad-slot]', (els) =>
    els.map((el) => (el as HTMLElement).dataset.dashboardModule ?? `ad:${(el as HTMLElement).dataset.adSlot}`));
const settingsOpen = (page: Page) => page.evaluate(() => ({
  hidden: document.getElementById('clear-settings-panel')!.hidden,
  expanded: document.querySelector('.clear-settings-button')!.getAttribute('aria-expanded'),
  html: document.documentElement.dataset.clearSettingsOpen,
}));

describe('clear variant in chromium', () => {
  it('frames the cards with a sidebar of 10 links, a bottom bar of 5 and four hidden ad slots among them', async () => {
    const page = await open({ viewport: { width: 1440, height: 900 } });
    await ready(page);
    const seen = await page.evaluate(() => ({
      variant: document.documentElement.dataset.uiVariant,
      ads: document.documentElement.dataset.adsEnabled,
      masterScene: document.querySelector('.master-scene') !== null,
      sidebarHrefs: [...document.querySelectorAll('.clear-sidebar-nav a')].map((a) => a.getAttribute('href')),
      bottomIds: [...document.querySelectorAll('.clear-bottom-nav a')].map((a) => (a as HTMLElement).dataset.clearNav),
      current: [...document.querySelectorAll('[aria-current="page"]')].map((a) => (a as HTMLElement).dataset.clearNav),
      language: document.querySelector('.clear-language-quick > .language-selector') !== null,
      units: document.querySelector('[data-clear-settings-units] > .unit-selector') !== null,
      uvShown: !document.querySelector('.clear-uv-metric')!.hasAttribute('hidden'),
      slots: [...document.querySelectorAll('aside.ad-slot')].map((slot) => ({
        state: (slot as HTMLElement).dataset.adState,
        hidden: (slot as HTMLElement).hidden,
        ariaHidden: slot.getAttribute('aria-hidden'),
        drawn: slot.getClientRects().length > 0,
      })),
    }));
    expect(seen).toMatchObject({ variant: 'clear', ads: 'false', masterScene: false, language: true, units: true, uvShown: true });
    expect(seen.sidebarHrefs).toEqual(['#scene', '#forecast-panel', '#national-summary-panel', '#vegagerdin-panel', '#aurora-panel',
      '#air-quality-panel', '#warnings-panel', '#earth-panel', '#volcano-panel', '#journey-panel']);
    expect(await texts(page, '.clear-sidebar-nav .clear-nav-label')).toEqual(SIDEBAR);
    expect(seen.bottomIds).toEqual(['overview', 'weather', 'map', 'journey', 'more']);
    expect(await texts(page, '.clear-bottom-nav .clear-nav-label')).toEqual(BOTTOM);
    expect(seen.current).toEqual(['overview', 'overview']);
    expect(seen.slots).toEqual(Array(4).fill({ state: 'disabled', hidden: true, ariaHidden: 'true', drawn: false }));
    expect(await page.locator('.clear-sidebar').isVisible()).toBe(true);
    expect(await page.locator('.clear-bottom-nav').isVisible()).toBe(false);

    // The slots keep their places in the child order; the journey card comes when its planner exists.
    const order = (await containerOrder(page)).filter((id) => id !== 'journey');
    expect(order).toEqual(['national-summary', 'ad:desktop-banner', 'ad:desktop-rail', 'forecast', 'road-weather', 'warnings',
      'ad:mobile-primary', 'aurora', 'air-quality', 'earth', 'ad:mobile-secondary', 'volcano']);
    await viewportScreenshot(page, 'clear-wide.png');

    await page.click('.clear-language-quick .language-selector__button[data-language="en"]');
    expect((await texts(page, '.clear-sidebar-nav .clear-nav-label')).slice(0, 3)).toEqual(['Overview', 'Weather', 'Iceland today']);
    expect(await page.getAttribute('.clear-sidebar', 'aria-label')).toBe('Frelka main navigation');
  });

  it('opens settings from its button, closes on a pointer-down outside and on Escape with focus back on the button', async () => {
    const page = await open({ viewport: { width: 1280, height: 800 } });
    await ready(page);
    await page.click('.clear-settings-button');
    expect(await settingsOpen(page)).toEqual({ hidden: false, expanded: 'true', html: 'true' });
    await page.click('[data-clear-settings-units] button[data-temperature-unit="fahrenheit"]');
    expect((await settingsOpen(page)).hidden).toBe(false);
    await page.mouse.click(900, 400);
    expect(await settingsOpen(page)).toEqual({ hidden: true, expanded: 'false', html: 'false' });

    await page.click('.clear-settings-button');
    await page.keyboard.press('Escape');
    expect((await settingsOpen(page)).hidden).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('clear-settings-button');
    await page.keyboard.press('Escape');
    expect((await settingsOpen(page)).hidden).toBe(true);
  });

  it('moves a card by keyboard across the ad slots, and the settings reset restores the clear order', async () => {
    const page = await open({ viewport: { width: 1280, height: 900 } });
    await ready(page);
    // The banner and rail sit right after the first card: Alt+ArrowDown steps over them.
    await page.focus('#national-summary-panel .dashboard-drag-handle');
    await page.keyboard.press('Alt+ArrowDown');
    const moved = (await containerOrder(page)).filter((id) => !id.startsWith('ad:'));
    expect(moved.slice(0, 2)).toEqual(['forecast', 'national-summary']);
    expect(await page.evaluate(() => (document.activeElement as HTMLElement).closest('[data-dashboard-module]')?.id)).toBe('national-summary-panel');
    await page.keyboard.press('Alt+ArrowUp');
    await page.keyboard.press('Alt+ArrowUp');
    expect((await containerOrder(page)).slice(0, 4)).toEqual(['national-summary', 'ad:desktop-banner', 'ad:desktop-rail', 'forecast']);

    await page.focus('#volcano-panel .dashboard-drag-handle');
    for (let step = 0; step < 3; step += 1) await page.keyboard.press('Alt+ArrowUp');
    expect((await containerOrder(page)).filter((id) => !id.startsWith('ad:'))).not.toEqual(CLEAR_ORDER.filter((id) => id !== 'journey'));

    await page.click('.clear-settings-button');
    await page.click('[data-clear-reset-layout]');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('frelka.dashboard.preferences.v1')!));
    expect(stored.order).toEqual(CLEAR_ORDER);
    expect((await containerOrder(page)).filter((id) => !id.startsWith('ad:') && id !== 'journey')).toEqual(CLEAR_ORDER.filter((id) => id !== 'journey'));
    expect(await page.evaluate(() => document.activeElement?.hasAttribute('data-clear-reset-layout'))).toBe(false);
  });

  it('on a narrow window: the bottom bar, "more" opens settings and keeps them open, a press outside closes them', async () => {
    const page = await open({ viewport: { width: 720, height: 900 } });
    await ready(page);
    expect(await page.locator('.clear-sidebar').isVisible()).toBe(false);
    expect(await page.locator('.clear-bottom-nav').isVisible()).toBe(true);
    await page.click('.clear-bottom-nav [data-clear-nav="more"]');
    expect((await settingsOpen(page)).hidden).toBe(false);
    await page.click('.clear-bottom-nav [data-clear-nav="more"]');
    expect((await settingsOpen(page)).hidden).toBe(false);
    expect(await page.$$eval('.clear-bottom-nav [aria-current="page"]', (els) => els.map((el) => (el as HTMLElement).dataset.clearNav))).toEqual(['more']);
    await viewportScreenshot(page, 'clear-narrow-settings.png');
    await page.mouse.click(360, 120);
    expect((await settingsOpen(page)).hidden).toBe(true);

    await page.click('.clear-bottom-nav [data-clear-nav="weather"]');
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#forecast-panel');
  });
});

describe('fixed route panel in chromium (clear tester build)', () => {
  const assessment = (page: Page) => page.$eval('[data-route-assessment]', (el) => ({
    level: (el as HTMLElement).dataset.routeAssessmentLevel,
    summary: el.querySelector('[data-route-assessment-summary]')!.textContent,
  }));
  const loaded = (page: Page) => page.waitForSelector('#route-panel[data-route-state="ready"]', { timeout: 30_000 });

  it('is absent from view without ?developer=1&route=1', async () => {
    const page = await open({ query: '?route=1' });
    await ready(page);
    expect(await page.locator('#route-panel').isHidden()).toBe(true);
    expect(await page.getAttribute('#route-panel', 'data-route-state')).toBe('idle');
  });

  it('asks every section of road 1 and, where the layer knows none of them, does not call the route good', async () => {
    const page = await open({ query: '?developer=1&route=1', viewport: { width: 1440, height: 1000 } });
    await loaded(page);
    const queries = (await fixture.requests('vegagerdin-road-status')).map((request) => new URLSearchParams(request.query).get('where'));
    expect(queries).toContain("NRVEGUR='1' AND NRKAFLI='k3'");
    expect(new Set(queries).size).toBeGreaterThanOrEqual(51);
    expect(await assessment(page)).toEqual({ level: 'unknown', summary: 'Ekki tókst að kanna færð á 8 af 8 leiðarköflum.' });
    expect(await texts(page, '[data-route-segment] .route-panel__status--road')).toEqual(Array(8).fill('Færð: Óþekkt færð'));
    expect(await page.$eval('[data-route-segment="hafnarfjall-borgarnes"] .route-panel__status--weather', (el) => el.textContent)).toMatch(/^Veður · Borgarnes: -?\d+ °C · \d+,\d m\/s$/);
  });

  it('shows a closure of section k3 as a difficult route towards Blönduós', async () => {
    const closed = { features: [{ attributes: { IDBUTUR: 5001, NRVEGUR: '1', NRKAFLI: 'k3', NAFN_LEIDAR: 'Holtavörðuheiði', AST1_LITUR: '#FF8000', AST1_NAFN: 'Lokað' } }] };
    await fixture.setMode('vegagerdin-road-status', 'body', { status: 200, contentType: 'application/json', body: JSON.stringify(closed) });
    const page = await open({ query: '?developer=1&route=1', viewport: { width: 1440, height: 1000 } });
    await loaded(page);
    expect(await assessment(page)).toEqual({ level: 'difficult', summary: 'Vegur lokaður á Blönduós. Ekki tókst að kanna færð á 7 af 8 leiðarköflum.' });
    expect(await page.$eval('[data-route-segment="holtavorduheidi-blonduos"] .route-panel__status--road', (el) => el.textContent)).toBe('Færð: Lokað');
    await page.$eval('#route-panel', (el) => el.scrollIntoView());
    await viewportScreenshot(page, 'clear-route-panel.png');
  });
});
