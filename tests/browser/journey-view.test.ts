// The journey result view and the route map in chromium, through the journey
// check of the built UI: the demonstration journey in both languages, and a
// closed mountain road verified afresh against the fixture's road services
// and drawn in red.
import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { sectionByName } from '../../fixtures/model/roads';
import { statusIdOf } from '../../fixtures/model/road-stations';
import { demoJourneyResult } from '../../ui/roads/view/__fixtures__/journey-results';
import { closedMountainJourney } from '../support/closed-mountain-journey';
import { texts, useWeatherSuite, viewportScreenshot } from './weather-page';

const { fixture, open } = useWeatherSuite();

async function openCheck(): Promise<Page> {
  const page = await open({ query: '?journey-check', viewport: { width: 1280, height: 900 } });
  await page.waitForSelector('body[data-journey-check="ready"]', { timeout: 30_000 });
  return page;
}

const toEnglish = (page: Page) => page.evaluate(() => {
  document.querySelector<HTMLButtonElement>('.language-selector__button[data-language="en"]')!.click();
});

describe('the journey result view', () => {
  it('shows the demonstration journey red for the closure at Blönduós, then in English', async () => {
    const page = await openCheck();
    await page.evaluate((result) => window.frelkaJourneyCheck!.render(result), demoJourneyResult());
    const title = () => page.$eval('#frelka-journey-check [data-journey-assessment-title]', (el) => el.textContent);
    expect(await title()).toBe('🔴 Rautt — Vegur lokaður við Blönduós');
    expect(await texts(page, '.journey-timeline-node__name')).toEqual(['Reykjavík', 'Borgarnes', 'Bifröst', 'Blönduós', 'Akureyri']);
    expect(await texts(page, '[data-journey-segment-assessment-level="red"]')).toEqual(['🔴 Rautt — Vegur lokaður við Blönduós', '🔴 Rautt — Vegur lokaður við Blönduós']);
    await viewportScreenshot(page, 'journey-result-chromium-is.png');

    await toEnglish(page);
    await page.waitForFunction(() => document.querySelector('#frelka-journey-check [data-journey-assessment-title]')?.textContent?.startsWith('🔴 Red'));
    expect(await title()).toBe('🔴 Red — Road closed near Blönduós');
    expect(await texts(page, '[data-journey-checkpoint="demo-blonduos"] [data-journey-future-slot="closures"]')).toEqual(['Closures: Road closed']);
    await viewportScreenshot(page, 'journey-result-chromium-en.png');
  });
});

describe('the route map', () => {
  it('verifies the closure afresh and draws it in red, with coloured markers, popups as text and both languages', async () => {
    const page = await openCheck();
    const result = closedMountainJourney();
    await page.evaluate((r) => { window.frelkaJourneyCheck!.render(r); return window.frelkaJourneyCheck!.openMap(r); }, result);
    const map = '#frelka-map-preview';
    await page.waitForSelector(`${map}[data-frelka-map-verification="done"] [data-frelka-map-verified-closure-count="1"]`, { timeout: 45_000 });
    await page.waitForSelector(`${map}[data-map-state="drawn"]`, { timeout: 30_000 });

    const status = await fixture.requests('vegagerdin-road-status');
    expect(status.some((r) => r.query.includes(`IDBUTUR%3D${String(statusIdOf(sectionByName('Fjarðarheiði')))}`))).toBe(true);
    expect((await fixture.requests('vegagerdin-road-geometry')).map((r) => new URLSearchParams(r.query).get('outSR')).sort()).toEqual(['3057', '4326']);

    expect(await page.$eval('[data-frelka-map-closure-notice]', (el) => (el as HTMLElement).dataset.frelkaMapClosureConfidence)).toBe('confirmed-current');
    expect(await page.$eval('[data-frelka-map-closure-notice] strong', (el) => el.textContent)).toBe('🔴 Staðfestur lokaður vegkafli merktur rauður');
    // The origin lies on the closed road: it is red, not the clear green.
    const markers = await page.$$eval('.frelka-route-marker', (els) => els.map((el) => [(el as HTMLElement).dataset.checkpointId, (el as HTMLElement).dataset.conditionLevel, getComputedStyle(el).backgroundColor]));
    expect(markers).toEqual([
      ['origin', 'closed', 'rgb(255, 93, 93)'],
      ['destination', 'closed', 'rgb(99, 215, 255)'],
      ['fjardarheidi', 'closed', 'rgb(255, 93, 93)'],
    ]);
    expect(await page.$$eval('[data-frelka-map-badge="red"]', (els) => els.length)).toBe(3);
    // The whole route has a known condition: no stretch is drawn as unknown.
    expect(await page.$eval(map, (el) => (el as HTMLElement).dataset.frelkaMapUnknownStretches)).toBe('0');
    await viewportScreenshot(page, 'journey-map-chromium-is.png');

    await page.click('.frelka-route-marker[data-checkpoint-id="fjardarheidi"]');
    const popup = page.locator('.maplibregl-popup [data-frelka-map-popup="fjardarheidi"]');
    await popup.waitFor({ timeout: 10_000 });
    const popupText = await popup.textContent();
    expect(popupText).toContain('Veðurheimild: <img src=x data-injected>');
    expect(popupText).toContain('Vindhviður: 26,0 m/s');
    expect(popupText).toContain('Færð: Lokað');
    expect(await page.locator('[data-injected]').count()).toBe(0);

    await toEnglish(page);
    await page.waitForFunction(() => document.querySelector('[data-frelka-map-closure-notice] strong')?.textContent?.includes('Verified'));
    expect(await page.$eval('[data-frelka-map-closure-notice] strong', (el) => el.textContent)).toBe('🔴 Verified closed road section marked in red');
    expect(await texts(page, '[data-frelka-map-legend] p')).toContain('No data');
    expect(await page.$eval('[data-journey-checkpoint="fjardarheidi"] [data-journey-trailer-wind-advisory]', (el) => el.textContent))
      .toBe('⚠️ Frelka: High wind-gust risk for caravans and folding campers');
    await viewportScreenshot(page, 'journey-map-chromium-en.png');

    await page.keyboard.press('Escape');
    expect(await page.$eval(map, (el) => (el as HTMLElement).hidden)).toBe(true);
  });

  it('draws no red line when the road is no longer closed, but keeps the notice', async () => {
    const page = await openCheck();
    const result = closedMountainJourney();
    const status = await (await fetch(`${inject('fixtureHttpOrigin')}/vegagerdin/arcgis/rest/services/data/faerd/FeatureServer/15/query?where=IDBUTUR%3D${result.criticalEvents[0]!.sourceId}&outFields=*&outSR=3057&returnGeometry=true&f=json`)).json() as { features: { attributes: Record<string, unknown> }[] };
    status.features[0]!.attributes.AST1_LITUR = '#FFDF00';
    await fixture.setMode('vegagerdin-road-status', 'body', { body: JSON.stringify(status) });
    await page.evaluate((r) => window.frelkaJourneyCheck!.openMap(r), result);
    await page.waitForSelector('#frelka-map-preview[data-frelka-map-verification="done"]', { timeout: 45_000 });
    expect(await page.$eval('[data-frelka-map-closure-notice] strong', (el) => el.textContent)).toBe('🔴 Lokun eða ófærð skráð á leiðinni');
    expect(await page.locator('[data-frelka-map-verified-closure-count]').count()).toBe(0);
  });

  it('drops a verification still running when a newer result is drawn', async () => {
    const page = await openCheck();
    const closed = closedMountainJourney();
    await fixture.setMode('vegagerdin-road-status', 'ok', { delayMs: 3000 });
    await page.evaluate((r) => window.frelkaJourneyCheck!.openMap(r), closed);
    await page.waitForSelector('#frelka-map-preview[data-frelka-map-verification="running"]', { timeout: 45_000 });
    // The same road, its closure gone: the older answer must not paint it red.
    await page.evaluate((r) => window.frelkaJourneyCheck!.openMap(r), { ...closed, roadConditions: [], criticalEvents: [] });
    await page.waitForTimeout(4500);
    expect(await page.locator('[data-frelka-map-closure-notice]').count()).toBe(0);
    expect(await page.evaluate(() => document.querySelectorAll('.frelka-route-marker').length)).toBe(3);
    expect(await page.$eval('#frelka-map-preview', (el) => (el as HTMLElement).dataset.frelkaMapVerification)).toBe('done');
  });

  it('opens from the journey panel for a live winter journey and draws the verified closure at Húnaþing', async () => {
    await fixture.setScenario({ roadSurfaces: { Húnaþing: 'LOKAD' } });
    const page = await open({ viewport: { width: 1280, height: 900 } });
    await page.waitForSelector('#journey-panel[data-journey-mode="live"]:not([hidden])', { timeout: 30_000 });
    for (const [slot, query, id] of [['origin', 'Reykjav', 'reykjavik'], ['destination', 'Akurey', 'akureyri']] as const) {
      await page.fill(`#journey-${slot}-input`, query);
      await page.click(`[data-journey-suggestions="${slot}"] [data-journey-suggestion="${id}"]`);
    }
    await page.click('[data-journey-submit]');
    await page.waitForSelector('#journey-panel[data-journey-state="success"]', { timeout: 60_000 });
    await page.click('#journey-panel [data-journey-map]');
    await page.waitForSelector('#frelka-map-preview:not([hidden]) [data-frelka-map-verified-closure-count="1"]', { timeout: 60_000 });
    const husnathing = String(statusIdOf(sectionByName('Húnaþing')));
    const asked = (await fixture.requests('vegagerdin-road-status')).map((r) => new URLSearchParams(r.query).get('where'));
    expect(asked).toContain(`IDBUTUR=${husnathing}`);
    // Markers on the closed stretch are red; the origin, with no road data of its own, is grey, not green.
    const levels = await page.$$eval('.frelka-route-marker', (els) => els.map((el) => (el as HTMLElement).dataset.conditionLevel));
    expect(levels).toContain('closed');
    // Stretches without road data are drawn grey over the route, never left in the route's colour.
    expect(Number(await page.$eval('#frelka-map-preview', (el) => (el as HTMLElement).dataset.frelkaMapUnknownStretches))).toBeGreaterThan(0);
    expect(await page.$eval('.frelka-route-marker[data-checkpoint-id="reykjavik"]', (el) => getComputedStyle(el).backgroundColor)).not.toBe('rgb(65, 209, 125)');
    await page.waitForSelector('#frelka-map-preview[data-map-state="drawn"]', { timeout: 30_000 });
    await viewportScreenshot(page, 'journey-panel-map-chromium.png');
    await page.keyboard.press('Escape');
    expect(await page.$eval('#frelka-map-preview', (el) => (el as HTMLElement).hidden)).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.hasAttribute('data-journey-map'))).toBe(true);

    // Opened again, the same drawing stays, its red line included, and no closure is asked for again.
    const drawing = await page.$eval('#frelka-map-preview', (el) => (el as HTMLElement).dataset.frelkaMapDrawing);
    await fixture.clearRequests();
    await page.click('#journey-panel [data-journey-map]');
    await page.waitForSelector('#frelka-map-preview:not([hidden])');
    await page.waitForTimeout(500);
    expect(await page.$eval('#frelka-map-preview', (el) => (el as HTMLElement).dataset.frelkaMapDrawing)).toBe(drawing);
    expect(await page.locator('[data-frelka-map-verified-closure-count="1"]').count()).toBe(1);
    expect(await fixture.requests('vegagerdin-road-status')).toHaveLength(0);
  });
});
