// The journey planner of the built UI in chromium, routed by the fixture
// service's Valhalla over its road network.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { resolve } from 'node:path';
import { ARTIFACTS_DIR, screenshot, texts, useWeatherSuite, viewportScreenshot } from './weather-page';

const { fixture, open } = useWeatherSuite();

const state = (page: Page, value: string) => page.waitForSelector(`#journey-panel[data-journey-state="${value}"]`, { timeout: 30_000 });
const line = (page: Page, selector: string) => page.$eval(`#journey-panel ${selector}`, (el) => el.textContent ?? '');

async function pick(page: Page, slot: string, query: string, id: string): Promise<void> {
  await page.fill(`#journey-${slot}-input`, query);
  await page.click(`[data-journey-suggestions="${slot}"] [data-journey-suggestion="${id}"]`);
}

async function planReykjavikAkureyri(page: Page): Promise<void> {
  await page.waitForSelector('#journey-panel[data-journey-mode="live"]:not([hidden])', { timeout: 30_000 });
  await pick(page, 'origin', 'Reykjav', 'reykjavik');
  await pick(page, 'destination', 'Akurey', 'akureyri');
  await page.click('[data-journey-submit]');
}

describe('journey planner in chromium', () => {
  it('plans Reykjavík → Akureyri live: picked places, Valhalla route, checkpoints along it', async () => {
    const page = await open();
    await page.waitForSelector('#journey-panel[data-journey-mode="live"]:not([hidden])', { timeout: 30_000 });
    await pick(page, 'origin', 'Reykjav', 'reykjavik');
    // Enter takes the best match of the list rather than submitting a half-chosen form.
    await page.fill('#journey-destination-input', 'Akurey');
    await page.waitForSelector('[data-journey-suggestions="destination"]:not([hidden]) [data-journey-suggestion="akureyri"]');
    await page.locator('#journey-panel').screenshot({ path: resolve(ARTIFACTS_DIR, 'journey-panel-suggestions-chromium.png') });
    await page.press('#journey-destination-input', 'Enter');
    expect(await page.$eval('#journey-destination-input', (el) => [(el as HTMLInputElement).value, (el as HTMLElement).dataset.journeyInputStatus])).toEqual(['Akureyri', 'selected']);
    expect(await page.$eval('#journey-panel', (el) => (el as HTMLElement).dataset.journeyState)).toBe('idle');
    await page.click('[data-journey-submit]');
    await state(page, 'success');
    expect(await line(page, '[data-journey-heading]')).toBe('Reykjavík → Akureyri');
    expect(await line(page, '[data-journey-total-distance]')).toMatch(/^\d{3} km$/);
    expect(await line(page, '[data-journey-duration]')).toMatch(/^\d+ klst\. \d+ mín\.$|^\d+ klst\.$/);
    const names = await texts(page, '#journey-panel [data-journey-checkpoint-name]');
    expect(names[0]).toBe('Reykjavík');
    expect(names.at(-1)).toBe('Akureyri');
    expect(names).toEqual(expect.arrayContaining(['Borgarnes', 'Blönduós']));

    // A page posts through its own "/api/valhalla" route.
    const [routing] = await fixture.requests('valhalla-route');
    expect(routing).toMatchObject({ method: 'POST' });
    expect(JSON.parse(routing!.body)).toEqual({ locations: [{ lat: 64.1466, lon: -21.9426 }, { lat: 65.6885, lon: -18.1262 }], costing: 'auto' });
    // Matched to the road network: the geometry was queried and both verdicts rest on matched sections.
    expect((await fixture.requests('vegagerdin-road-geometry')).length).toBeGreaterThan(0);
    expect(await page.$eval('#journey-panel [data-journey-result]', (el) => ({ ...(el as HTMLElement).dataset }))).toMatchObject({
      journeyRoadConditionsAvailability: 'available',
      journeyRouteQuality: 'ok',
      journeyVegagerdinValidation: 'pass',
    });
    await screenshot(page, 'journey-chromium-is.png');

    // The map button opens the route map for this journey.
    await page.click('#journey-panel [data-journey-map]');
    await page.waitForSelector('#frelka-map-preview[data-map-state="drawn"]', { timeout: 45_000 });
    expect(await page.$$eval('.frelka-route-marker', (els) => els.length)).toBe(names.length);
    await viewportScreenshot(page, 'journey-route-map-chromium.png');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.activeElement?.matches('[data-journey-map]'));
    await page.locator('#journey-panel').screenshot({ path: resolve(ARTIFACTS_DIR, 'journey-panel-chromium-is.png') });

    await page.click('button[data-language="en"]');
    await page.waitForFunction(() => document.documentElement.lang === 'en');
    expect(await line(page, '[data-journey-duration]')).toMatch(/ hr( \d+ min)?$/);
    expect(await line(page, '[data-journey-submit]')).toBe('Plan journey');
    await screenshot(page, 'journey-chromium-en.png');
    await page.locator('#journey-panel').screenshot({ path: resolve(ARTIFACTS_DIR, 'journey-panel-chromium-en.png') });
  });

  it('says no journey was found when Valhalla answers 400 with no path', async () => {
    await fixture.setMode('valhalla-route', 'none');
    const page = await open();
    await planReykjavikAkureyri(page);
    await state(page, 'route-not-found');
    expect(await line(page, '[data-journey-message]')).toBe('Engin ferð fannst milli valinna staða.');
    expect(await line(page, '[data-journey-message-detail]')).toBe('Live Valhalla found no route (error 442: No path could be found for input).');
  });

  it('cancels a stalled routing request', async () => {
    await fixture.setMode('valhalla-route', 'stall', { delayMs: 20_000 });
    const page = await open();
    await planReykjavikAkureyri(page);
    await state(page, 'loading');
    await page.click('[data-journey-cancel]');
    await state(page, 'aborted');
    expect(await line(page, '[data-journey-message]')).toBe('Hætt við að sækja ferð.');
    expect(await page.$eval('[data-journey-cancel]', (el) => (el as HTMLElement).hidden)).toBe(true);
  });

  it('cancels while the route is being matched to the road network', async () => {
    await fixture.setMode('vegagerdin-road-geometry', 'stall', { delayMs: 30_000 });
    const page = await open();
    await planReykjavikAkureyri(page);
    await expect.poll(async () => (await fixture.requests('vegagerdin-road-geometry')).length, { timeout: 20_000 }).toBeGreaterThan(0);
    expect(await page.$eval('#journey-panel', (el) => (el as HTMLElement).dataset.journeyState)).toBe('loading');
    await page.click('[data-journey-cancel]');
    await state(page, 'aborted');
    expect(await page.$eval('[data-journey-result]', (el) => (el as HTMLElement).hidden)).toBe(true);
  });

  it('routes through a stopover with its three locations and places the stopover among the checkpoints', async () => {
    const page = await open();
    await page.waitForSelector('#journey-panel[data-journey-mode="live"]:not([hidden])', { timeout: 30_000 });
    await pick(page, 'origin', 'Reykjav', 'reykjavik');
    await pick(page, 'via', 'Hólmav', 'holmavik');
    await pick(page, 'destination', 'Akurey', 'akureyri');
    await page.click('[data-journey-submit]');
    await state(page, 'success');
    const [routing] = await fixture.requests('valhalla-route');
    expect(JSON.parse(routing!.body).locations).toHaveLength(3);
    const names = await texts(page, '#journey-panel [data-journey-checkpoint-name]');
    expect(names).toContain('Hólmavík');
    expect(names.indexOf('Hólmavík')).toBeLessThan(names.indexOf('Blönduós'));
  });
});
