// The air-quality card of the built UI in chromium: the nearest Environment
// Agency station through the development proxy, Open-Meteo when it fails, and
// "unknown" when both fail.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

async function openCard(status: string): Promise<Page> {
  const page = await open();
  await page.waitForSelector(`#air-quality-panel[data-status="${status}"]`, { timeout: 30_000 });
  return page;
}

const data = (page: Page) => page.$eval('#air-quality-panel', (el) => ({ ...(el as HTMLElement).dataset }));

describe('air quality in chromium', () => {
  it('shows the nearest Icelandic station’s measurements', async () => {
    const page = await openCard('ready');
    expect(await data(page)).toMatchObject({ provider: 'ust-air-quality', providerQuality: 'primary', fallback: 'false', dashboardModule: 'air-quality' });
    expect(await page.textContent('.air-quality-provider-primary')).toBe('Umhverfis- og orkustofnun');
    expect(await page.textContent('.air-quality-aqi-value')).toMatch(/^(10|30|50|70|90)$/);
    expect(await page.$$eval('.air-quality-metric-label', (els) => els.map((el) => el.textContent))).toEqual(['PM2.5', 'PM10', 'NO₂', 'O₃']);
    await page.$eval('#air-quality-panel', (el) => el.scrollIntoView());
    await screenshot(page, 'air-quality.png');
  });

  it('goes on to Open-Meteo when the Icelandic service fails, and says unknown when both fail', async () => {
    await fixture.setMode('ust-latest', 'status', { status: 503 });
    let page = await openCard('ready');
    expect(await data(page)).toMatchObject({ provider: 'open-meteo-air-quality', fallback: 'true' });
    expect(await page.getAttribute('#scene', 'data-air-quality-primary-error')).toBe('UST latest request failed (503).');
    await page.close();

    await fixture.setMode('open-meteo-air-quality', 'status', { status: 500 });
    page = await openCard('unavailable');
    expect(await page.textContent('.air-quality-provider-primary')).toBe('Varagögn');
    expect(await page.textContent('.air-quality-aqi-value')).toBe('—');
    expect(await page.textContent('#air-quality-panel')).not.toContain('Góð');
  });
});
