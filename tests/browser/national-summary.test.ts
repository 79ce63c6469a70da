// The "Iceland today" card of the built UI in chromium, fed by the fixture's
// IMO observations, and the Open-Meteo summary when IMO fails.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();
const NOW = '2026-11-20T14:05:00Z';

async function openCard(): Promise<Page> {
  await fixture.setNow(NOW);
  const page = await open({ fixedTime: new Date(NOW) });
  await page.waitForSelector('#national-summary-panel:is([data-status="ready"], [data-status="error"])', { timeout: 30_000 });
  return page;
}

const texts = (page: Page, selector: string) => page.$$eval(selector, (els) => els.map((el) => el.textContent ?? ''));

describe('the national summary in chromium', () => {
  it('shows the day’s extremes from the IMO stations, the further section and a station’s latest observation', async () => {
    const page = await openCard();
    expect(await page.$eval('#national-summary-panel', (el) => ({ ...(el as HTMLElement).dataset }))).toMatchObject({
      status: 'ready', provider: 'imo-observations-national-summary', fallback: 'false', dashboardModule: 'national-summary', dashboardPosition: '2',
    });
    expect(await page.getAttribute('#scene', 'data-national-summary-status')).toBe('ready');
    expect(await page.textContent('.national-summary-provider')).toBe('🟢 Veðurstofa Íslands');
    const values = await texts(page, '.national-summary-grid .national-summary-value');
    expect(values).toHaveLength(4);
    expect(values[0]).toMatch(/^-?\d+ °C$/);
    expect(values[2]).toMatch(/^\d+,\d m\/s$/);
    expect(values[3]).toMatch(/^\d+,\d mm$/);
    // IMO sends 10-minute regions 1–11: every one asked for, with today's date.
    const regions = (await fixture.requests('imo-observations-10min')).map((request) => new URLSearchParams(request.query).get('region_id'));
    expect(new Set(regions)).toEqual(new Set(['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11']));

    await page.click('.national-summary-more-toggle');
    expect(await page.textContent('.national-summary-more-toggle')).toBe('Sjá minna');
    const metrics = await page.$$eval('.national-summary-more-grid [data-metric]', (els) => els.map((el) => (el as HTMLElement).dataset.metric));
    expect(metrics).toContain('precipitation-now');
    await page.click('.national-summary-grid [data-metric="warmest"] .national-summary-station-button');
    expect(await page.isVisible('#national-summary-station-detail')).toBe(true);
    await page.click('.language-selector__button[data-language="en"]');
    expect(await page.isVisible('#national-summary-station-detail')).toBe(true);
    expect(await page.textContent('.national-summary-station-kicker')).toBe('Latest observation');
    await page.$eval('#national-summary-panel', (el) => el.scrollIntoView());
    await screenshot(page, 'national-summary.png');
  });

  it('falls back to the Open-Meteo summary when IMO fails, naming it', async () => {
    await fixture.setMode('imo-observations-hour', 'status', { status: 503 });
    const page = await openCard();
    expect(await page.$eval('#national-summary-panel', (el) => ({ ...(el as HTMLElement).dataset }))).toMatchObject({
      status: 'ready', provider: 'open-meteo-national-summary', fallback: 'true',
    });
    expect(await page.textContent('.national-summary-provider')).toBe('🟡 Open-Meteo · varaleið');
    expect(await page.getAttribute('.national-summary-provider', 'title')).toBe('Veðurstofa Íslands svaraði ekki: IMO hourly observation request failed with HTTP 503.');
    expect(await page.isVisible('.national-summary-more-toggle')).toBe(false);
  });

  it('shows a kept summary of today with its source grey, not green, when no source answers', async () => {
    const page = await openCard();
    expect(await page.textContent('.national-summary-provider')).toBe('🟢 Veðurstofa Íslands');
    for (const resource of ['imo-observations-hour', 'imo-observations-10min', 'open-meteo-forecast'] as const) {
      await fixture.setMode(resource, 'status', { status: 503 });
    }
    await page.reload();
    await page.waitForSelector('#scene[data-national-summary-status="last-known"]', { timeout: 30_000 });
    expect(await page.textContent('.national-summary-provider')).toBe('⚪ Veðurstofa Íslands');
    expect(await page.textContent('#national-summary-panel')).toContain('Ekki í beinni');
    await page.click('.language-selector__button[data-language="en"]');
    expect(await page.textContent('.national-summary-provider')).toBe('⚪ Veðurstofa Íslands');
  });
});

