// The road-weather card of the built UI in chromium, fed by the fixture service.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, texts, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

const waitForCard = (page: Page, status: string) =>
  page.waitForSelector(`#vegagerdin-panel[data-status="${status}"]`, { timeout: 30_000 });
const card = (page: Page) => page.$eval('#vegagerdin-panel', (el) => ({ ...(el as HTMLElement).dataset }));
const scene = (page: Page) => page.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
const line = (page: Page, selector: string) => page.$eval(`#vegagerdin-panel ${selector}`, (el) => el.textContent ?? '');

describe('road-weather card in chromium', () => {
  it('shows the nearest station’s live record and road status for Reykjavík', async () => {
    const page = await open();
    await waitForCard(page, 'ready');
    expect(await card(page)).toMatchObject({ stationId: '1', selectionSource: 'automatic', measurementState: 'current', roadStatus: 'open' });
    expect(await scene(page)).toMatchObject({
      vegagerdinStatus: 'ready', vegagerdinStationId: '1', vegagerdinStationName: 'Kjalarnes', vegagerdinRoadStatus: 'open',
    });
    expect(await line(page, '.vegagerdin-station')).toBe('Kjalarnes');
    expect(await line(page, '.vegagerdin-selection')).toMatch(/^Sjálfvirkt val · \d+,\d km$/);
    expect(await line(page, '.vegagerdin-road-status-label')).toBe('Greiðfært');
    // Icelandic order even in an engine without Icelandic locale data: Ö comes last.
    const options = await texts(page, '#vegagerdin-station-select option');
    expect(options.slice(-3)).toEqual(['Víkurskarð · 1 / b5', 'Öræfi · 1 / a8', 'Öxnadalsheiði · 1 / b6']);
    expect(await line(page, '.vegagerdin-time')).toMatch(/^Mælitími \d\d\.\d\d\.\d{4}, \d\d:\d\d UTC$/);
    const values = await texts(page, '.vegagerdin-metric-value');
    expect(values).toHaveLength(5);
    expect(values[0]).toMatch(/^-?\d+,\d °C$/);
    expect(values[4]).toMatch(/^\d+ %$/);
    expect(['good', 'caution', 'difficult']).toContain((await card(page)).travelSafety);
    await screenshot(page, 'road-weather-chromium.png');
  });

  it('keeps a manual choice across a reload, and shows a chosen station that has gone', async () => {
    const page = await open();
    await waitForCard(page, 'ready');
    await page.selectOption('#vegagerdin-station-select', '53');
    await page.waitForSelector('#vegagerdin-panel[data-station-id="53"][data-status="ready"]');
    expect(await card(page)).toMatchObject({ selectionSource: 'manual', roadStatus: 'impassable', travelSafety: 'difficult' });
    expect(await line(page, '.vegagerdin-road-status-label')).toBe('Ófært');
    expect(await line(page, '.vegagerdin-selection')).toBe('Handvirkt val');

    await page.reload();
    await page.waitForSelector('#vegagerdin-panel[data-station-id="53"][data-status="ready"]', { timeout: 30_000 });
    expect(await page.$eval('#vegagerdin-station-select', (el) => (el as HTMLSelectElement).value)).toBe('53');

    await page.evaluate(() => localStorage.setItem('frelka.vegagerdin.station-selection.v1', '{"mode":"manual","manualStationId":"999"}'));
    await page.reload();
    await waitForCard(page, 'empty');
    expect(await line(page, '.vegagerdin-message')).toBe('Handvalin Vegagerðarstöð fannst ekki í stöðvaskrá.');
    expect(await page.$eval('#vegagerdin-station-select option:nth-child(2)', (el) => el.textContent)).toBe('Handvalin stöð (999) — fannst ekki');
    expect((await scene(page)).vegagerdinStatus).toBe('empty');

    await page.selectOption('#vegagerdin-station-select', '');
    await waitForCard(page, 'ready');
    expect((await card(page)).stationId).toBe('1');
  });

  it('says "partial" on card and scene alike for a station missing from the live feed', async () => {
    await fixture.setMode('umferdin-graphql', 'none');
    const page = await open();
    await waitForCard(page, 'partial');
    expect((await scene(page)).vegagerdinStatus).toBe('partial');
    expect(await line(page, '.vegagerdin-message')).toBe('Stöðin fannst en engin live mæling barst.');
    expect((await card(page)).travelSafety).toBe('unknown');
  });

  it('shows the service’s own message when the catalogue answers an error with HTTP 200, in English too', async () => {
    await fixture.setMode('vegagerdin-station-catalog', 'service-error');
    const page = await open();
    await waitForCard(page, 'error');
    expect(await line(page, '.vegagerdin-message')).toBe('Ekki tókst að sækja Vegaveður: Unable to complete operation.');
    expect((await scene(page)).vegagerdinStatus).toBe('error');
    await page.click('.language-selector__button[data-language="en"]');
    expect(await line(page, '.vegagerdin-message')).toBe('Could not fetch road weather: Unable to complete operation.');
  });

  it('leaves the road status unknown when its request fails, and never calls that good', async () => {
    await fixture.setMode('vegagerdin-road-status', 'status', { status: 503 });
    const page = await open();
    await waitForCard(page, 'ready');
    expect(await card(page)).toMatchObject({ roadStatus: 'unknown' });
    expect((await card(page)).travelSafety).not.toBe('good');
    expect(await line(page, '.vegagerdin-road-status-detail')).toBe('Engin örugg samsvörun við opinber færðargögn.');
  });
});
