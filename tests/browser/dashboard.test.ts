// The dashboard of the built UI in chromium: the default order, a pointer drag
// onto the card found under the pointer, keyboard moves and collapse, kept
// across a reload.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, useWeatherSuite } from './weather-page';

const { open } = useWeatherSuite();
const DEFAULT_ORDER = ['forecast', 'national-summary', 'road-weather', 'aurora', 'journey', 'warnings', 'earth', 'air-quality', 'volcano'];

const order = (page: Page) =>
  page.$$eval('#dashboard-modules > [data-dashboard-module]', (els) => els.map((el) => (el as HTMLElement).dataset.dashboardModule));
const stored = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('frelka.dashboard.preferences.v1') ?? 'null'));

async function ready(page: Page): Promise<void> {
  await page.waitForSelector('#dashboard-modules > #volcano-panel', { timeout: 30_000 });
}

describe('dashboard in chromium', () => {
  it('places the cards in the default order, moves them by pointer and keyboard, and keeps the layout on reload', async () => {
    const page = await open({ viewport: { width: 1280, height: 1400 } });
    await ready(page);
    const initial = await order(page);
    expect(initial).toEqual(expect.arrayContaining(['forecast', 'road-weather', 'aurora', 'warnings', 'earth', 'volcano']));
    expect(initial).toEqual(DEFAULT_ORDER.filter((id) => initial.includes(id)));
    expect((await stored(page)).order).toEqual(DEFAULT_ORDER);
    await screenshot(page, 'dashboard-default.png');

    // Drag the volcano card by its handle onto the top of the forecast card.
    await page.$eval('#volcano-panel .dashboard-drag-handle', (el) => el.scrollIntoView({ block: 'center' }));
    const start = (await page.locator('#volcano-panel .dashboard-drag-handle').boundingBox())!;
    await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
    await page.mouse.down();
    expect(await page.getAttribute('#dashboard-modules', 'data-drag-active')).toBe('true');
    await page.$eval('#forecast-panel', (el) => el.scrollIntoView({ block: 'start' }));
    const target = await page.$eval('#forecast-panel', (el) => { const box = el.getBoundingClientRect(); return { x: box.left + box.width / 2, y: box.top + 8 }; });
    await page.mouse.move(target.x, target.y, { steps: 5 });
    expect(await page.getAttribute('#forecast-panel', 'data-dashboard-drop-position')).toBe('before');
    await page.mouse.up();
    expect((await order(page))[0]).toBe('volcano');
    expect((await stored(page)).order[0]).toBe('volcano');
    expect(await page.getAttribute('#dashboard-modules', 'data-drag-active')).toBeNull();

    // Alt + ArrowDown moves it back one place and the handle keeps focus.
    await page.focus('#volcano-panel .dashboard-drag-handle');
    await page.keyboard.press('Alt+ArrowDown');
    expect((await order(page)).slice(0, 2)).toEqual(['forecast', 'volcano']);
    expect(await page.evaluate(() => document.activeElement?.closest('[data-dashboard-module]')?.id)).toBe('volcano-panel');

    await page.click('#forecast-panel .dashboard-collapse-toggle');
    expect(await page.isVisible('#dashboard-module-content-forecast')).toBe(false);
    expect(await page.textContent('#forecast-panel .dashboard-collapse-toggle')).toBe('▶');

    await page.reload();
    await ready(page);
    expect((await order(page)).slice(0, 2)).toEqual(['forecast', 'volcano']);
    expect(await page.getAttribute('#forecast-panel', 'data-dashboard-collapsed')).toBe('true');
    await screenshot(page, 'dashboard-moved.png');

    await page.click('.dashboard-reset-button');
    expect((await order(page))[0]).toBe('forecast');
    expect(await page.getAttribute('#forecast-panel', 'data-dashboard-collapsed')).toBe('false');
  });
});
