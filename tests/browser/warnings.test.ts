// The weather-warnings card, the landslide and avalanche notices and the
// regional avalanche forecasts in chromium, fed by the fixture service through
// the development proxy.
import { describe, expect, inject, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, texts, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

const sceneData = (p: Page) => p.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
const text = (p: Page, selector: string) => p.$eval(selector, (el) => el.textContent ?? '');

async function waitForWarnings(page: Page, status: 'ready' | 'error'): Promise<void> {
  await page.waitForSelector(`#warnings-panel[data-status="${status}"]`, { timeout: 30_000 });
}

describe('weather warnings in chromium', () => {
  it('summarises the fixture feed, lists the notices and the five regions', async () => {
    const page = await open();
    await waitForWarnings(page, 'ready');
    expect(await text(page, '.weather-alert-level')).toBe('Appelsínugul viðvörun · væntanleg');
    expect(await text(page, '.weather-alert-title')).toBe('3 veðurviðvaranir á Íslandi');
    expect(await text(page, '.weather-alert-counts')).toBe('Gildandi: 2 · Væntanlegar: 1');
    expect(await text(page, '.weather-alert-description')).toBe('Svæði: Norðurland eystra. Tegundir: Hríðarveður.');
    expect(await sceneData(page)).toMatchObject({
      weatherAlertsStatus: 'ready', weatherAlertsProvider: 'imo-cap-weather-alerts', weatherAlertsFallback: 'false',
      weatherAlertsLevel: 'orange', weatherAlertsLocationId: 'iceland', weatherAlertsScope: 'national',
    });
    const [feed] = await fixture.requests('imo-cap');
    expect(feed?.headers['x-vi-api-version']).toBe('2026-04-14');
    expect(feed?.headers.accept).toBe('application/json');

    await page.waitForSelector('#scene[data-ofanflod-status="ready"]', { timeout: 30_000 });
    // The avalanche Alert is superseded by its Update: the landslide and the Update remain.
    expect((await sceneData(page)).ofanflodCount).toBe('2');
    expect(await texts(page, '.ofanflod-dashboard .ofanflod-dashboard-kind')).toEqual(['Skriðuviðvörun', 'Snjóflóðaviðvörun']);
    expect(await texts(page, '.ofanflod-dashboard h4')).toEqual([
      'Aukin skriðuhætta: Austfirðir', 'Aukin snjóflóðahætta í byggð: Utanverður Tröllaskagi',
    ]);

    await page.waitForSelector('.regional-avalanche-region', { timeout: 30_000 });
    const regions = await page.$$eval('.regional-avalanche-region', (els) => els.map((el) => [
      (el as HTMLElement).dataset.region, (el as HTMLElement).dataset.result, el.querySelectorAll('.regional-avalanche-day').length,
    ]));
    expect(regions.map(([code, kind]) => [code, kind])).toEqual([['SV', 'none'], ['VN', 'forecast'], ['TN', 'forecast'], ['EY', 'forecast'], ['AF', 'forecast']]);
    expect(await text(page, '[data-region="SV"] .regional-avalanche-no-forecast')).toBe(
      'Engin gildandi spá fyrir þetta tímabil. Það staðfestir ekki að aðstæður séu öruggar.',
    );
    expect(await texts(page, '[data-region="TN"] .regional-avalanche-day')).toEqual([
      expect.stringMatching(/: 3\/5 — Töluverð hætta$/), expect.stringMatching(/: 4\/5 — Mikil hætta$/), expect.stringMatching(/: 3\/5 — Töluverð hætta$/),
    ]);
    await page.locator('#warnings-panel').scrollIntoViewIfNeeded();
    await screenshot(page, 'warnings-card.png');
  });

  it('a failed feed reads as unchecked, never as no warnings, and is checked again', async () => {
    await fixture.setMode('imo-cap', 'status', { status: 503 });
    const page = await open();
    await waitForWarnings(page, 'error');
    expect(await text(page, '.weather-alert-provider-primary')).toBe('Ekki tókst að sækja veðurviðvaranir: IMO CAP request failed (503).');
    expect(await text(page, '.weather-alert-title')).toBe('Ekki tókst að athuga veðurviðvaranir');
    expect(await page.textContent('#warnings-panel')).not.toContain('Engar veðurviðvaranir á Íslandi');
    expect(await sceneData(page)).toMatchObject({ weatherAlertsStatus: 'error', weatherAlertsLevel: 'unknown' });
    await page.waitForSelector('#scene[data-ofanflod-status="error"]', { timeout: 30_000 });
    expect(await text(page, '.ofanflod-dashboard-status')).toBe(
      'Ekki tókst að staðfesta núverandi ofanflóðaviðvaranir. Þetta þýðir ekki að engin hætta sé til staðar.',
    );
    expect((await sceneData(page)).ofanflodCount).toBeUndefined();
  });

  it('an HTML page answered with 200 is an error too', async () => {
    await fixture.setMode('imo-cap', 'html');
    const page = await open();
    await waitForWarnings(page, 'error');
    expect(await text(page, '.weather-alert-provider-primary')).toMatch(/^Ekki tókst að sækja veðurviðvaranir: IMO CAP response is not valid JSON: /);
  });

  it('nothing active (204) is the no-warnings card, with the empty notice text that claims no safety', async () => {
    await fixture.setMode('imo-cap', 'none');
    const page = await open();
    await waitForWarnings(page, 'ready');
    expect(await text(page, '.weather-alert-title')).toBe('Engar veðurviðvaranir á Íslandi');
    expect(await text(page, '.weather-alert-period')).toBe('Enginn gildistími skráður');
    expect(await page.isHidden('.weather-alert-counts')).toBe(true);
    expect(await page.isHidden('.weather-alert-map-button')).toBe(true);
    await page.waitForSelector('#scene[data-ofanflod-count="0"]', { timeout: 30_000 });
    expect(await text(page, '.ofanflod-dashboard-status')).toMatch(/Það staðfestir ekki að engin snjóflóðahætta sé til staðar\.$/);
  });

  it('in English: the card rewrites its texts and the regions are fetched again in English', async () => {
    const page = await open();
    await waitForWarnings(page, 'ready');
    await page.waitForSelector('.regional-avalanche-region', { timeout: 30_000 });
    await fixture.clearRequests();
    await page.click('.language-selector__button[data-language="en"]');
    expect(await text(page, '.weather-alert-title')).toBe('3 weather warnings in Iceland');
    expect(await text(page, '.weather-alert-description')).toBe('Areas: Norðurland eystra. Types: Hríðarveður.');
    await page.waitForFunction(() => document.querySelector('[data-region="TN"] h4')?.textContent === 'Outer Tröllaskagi', null, { timeout: 30_000 });
    const asked = (await fixture.requests('imo-avalanche')).map((r) => r.query);
    expect(asked).toHaveLength(5);
    for (const query of asked) expect(query).toContain('lang=en');
    expect(await texts(page, '.ofanflod-dashboard-kind')).toEqual(['Landslide warning', 'Avalanche warning']);
  });

  it('a region that fails shows the unavailable text while the others stand', async () => {
    await fixture.setMode('imo-avalanche', 'status', { status: 500, times: 1 });
    const page = await open();
    await page.waitForSelector('.regional-avalanche-region', { timeout: 30_000 });
    const unavailable = await page.$$eval('.regional-avalanche-region[data-result="failed"]', (els) => els.length);
    expect(unavailable).toBe(1);
    expect(await page.$$eval('.regional-avalanche-unavailable', (els) => els.map((el) => el.textContent))).toEqual([
      'Ekki tókst að staðfesta gildandi spá. Það þýðir ekki að engin snjóflóðahætta sé til staðar.',
    ]);
  });
});

describe('the warning maps in chromium', () => {
  const feedWith = async (change: (records: Array<Record<string, unknown>>) => Array<Record<string, unknown>>) => {
    const response = await fetch(`${inject('fixtureHttpOrigin')}/imo-api/cap/capbroker/active/detailed/all`);
    const body = JSON.stringify(change((await response.json()) as Array<Record<string, unknown>>));
    await fixture.setMode('imo-cap', 'body', { status: 200, contentType: 'application/json', body });
  };

  it('opens the warning map with its legend, and Escape gives focus back to the button', async () => {
    const page = await open();
    await waitForWarnings(page, 'ready');
    await page.click('.weather-alert-map-button');
    await page.waitForSelector('#weather-warning-map[role="dialog"][aria-modal="true"]', { timeout: 30_000 });
    expect(await text(page, '#weather-warning-map-heading')).toBe('Veðurviðvaranir á korti');
    expect(await texts(page, '.weather-warning-map-legend li')).toEqual(['Gul', 'Appelsínugul', 'Rauð', 'Græn', 'Óþekkt']);
    // The status line goes once the areas are drawn.
    await page.waitForSelector('#weather-warning-map[data-map-state="drawn"]', { timeout: 30_000 });
    expect(await page.isHidden('.weather-alert-map-feedback')).toBe(true);
    await screenshot(page, 'warnings-map.png');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#weather-warning-map', { state: 'detached' });
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('weather-alert-map-button');
  });

  it('a Cancel in the Met feed leaves the card standing and says the map is unavailable', async () => {
    await feedWith((records) => [...records, { ...records[0], identifier: 'cancelled', msgtype: 'Cancel' }]);
    const page = await open();
    await waitForWarnings(page, 'ready');
    expect(await text(page, '.weather-alert-title')).toBe('4 veðurviðvaranir á Íslandi');
    await page.click('.weather-alert-map-button');
    await page.waitForSelector('.weather-alert-map-feedback:not([hidden])', { timeout: 30_000 });
    expect(await text(page, '.weather-alert-map-feedback')).toBe(
      'Ekki tókst að staðfesta viðvörunarsvæðin eða opna kortið. Reyndu aftur; viðvörunin hér að ofan er áfram sýnileg.',
    );
    expect(await page.$('#weather-warning-map')).toBeNull();
  });

  it('warnings whose polygons are not closed give the no-geometry feedback', async () => {
    await feedWith((records) => records.map((record) => ({ ...record, polygon: '64,-22 65,-22 65,-21 64,-21.5' })));
    const page = await open();
    await waitForWarnings(page, 'ready');
    await page.click('.weather-alert-map-button');
    await page.waitForSelector('.weather-alert-map-feedback:not([hidden])', { timeout: 30_000 });
    expect(await text(page, '.weather-alert-map-feedback')).toBe(
      'Opinber svæðishnit vantar fyrir þessar viðvaranir. Upplýsingarnar hér að ofan gilda áfram.',
    );
  });

  it('opens the map of the two-slope avalanche notice', async () => {
    const page = await open();
    await page.waitForSelector('#scene[data-ofanflod-status="ready"]', { timeout: 30_000 });
    const button = page.locator('.ofanflod-dashboard-notice[data-kind="avalanche"] .ofanflod-dashboard-map-button');
    await button.click();
    await page.waitForSelector('#ofanflod-map[role="dialog"]', { timeout: 30_000 });
    expect(await text(page, '#ofanflod-map-heading')).toBe('Viðvörunarsvæði á korti');
    expect(await text(page, '#ofanflod-map .frelka-map-surface__subtitle')).toBe('Utanverður Tröllaskagi');
    await page.waitForSelector('#ofanflod-map[data-map-state="drawn"]', { timeout: 30_000 });
    await screenshot(page, 'ofanflod-map.png');
    await page.click('#ofanflod-map .frelka-map-surface__close');
    await page.waitForSelector('#ofanflod-map', { state: 'detached' });
    expect(await page.$('.ofanflod-dashboard-map-error')).toBeNull();
  });
});
