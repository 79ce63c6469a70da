import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';

// Focus movement, native button activation and the popover's placement over
// the card only show in a real layout engine.

const pagesRoot = fileURLToPath(new URL('./pages', import.meta.url));
const projectRoot = fileURLToPath(new URL('../..', import.meta.url));

function chromiumPath(): string {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

let server: ViteDevServer;
let browser: Browser;
let page: Page;
let pageUrl: string;

beforeAll(async () => {
  server = await createServer({
    configFile: false,
    root: pagesRoot,
    logLevel: 'silent',
    server: { host: '127.0.0.1', port: 0, fs: { allow: [projectRoot] } },
  });
  await server.listen();
  const address = server.httpServer?.address();
  if (!address || typeof address === 'string') throw new Error('dev server has no port');
  pageUrl = `http://127.0.0.1:${address.port}/location-picker.html`;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

beforeEach(async () => {
  page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return () => page.close();
});

const activeDescription = () =>
  page.evaluate(() => {
    const el = document.activeElement;
    return el ? `${el.tagName.toLowerCase()}${el.id ? `#${el.id}` : ''}.${el.className}|${el.textContent}` : '';
  });

describe('location picker in a browser', () => {
  it('opens below the name, on top of the card, with the search box focused', async () => {
    await page.click('#location-name');
    const popover = page.locator('.production-location-popover');
    await popover.waitFor();
    const [trigger, box] = [await page.locator('#location-name').boundingBox(), await popover.boundingBox()];
    expect(trigger && box).toBeTruthy();
    expect(box!.y).toBeGreaterThanOrEqual(trigger!.y + trigger!.height);
    expect(box!.y - (trigger!.y + trigger!.height)).toBeLessThan(24);
    expect(Math.abs(box!.x - trigger!.x)).toBeLessThan(2);
    expect(box!.x + box!.width).toBeLessThanOrEqual(1280);
    // Nothing of the card paints over the results.
    const hitsPopover = await page.evaluate(() => {
      const last = [...document.querySelectorAll('.production-location-result')].at(-1)!.getBoundingClientRect();
      const hit = document.elementFromPoint(last.x + last.width / 2, last.y + last.height / 2);
      return !!hit?.closest('.production-location-popover');
    });
    expect(hitsPopover).toBe(true);
    expect(await activeDescription()).toMatch(/^input\.production-location-search\|/);
  });

  it('is usable from the keyboard alone and hands focus back to the name', async () => {
    await page.focus('#location-name');
    await page.keyboard.press('Enter');
    await page.keyboard.type('thor');
    await page.keyboard.press('Tab');
    expect(await activeDescription())
      .toMatch(/^button#production-location-results-\d+-0\.production-location-result production-location-result--station\|Þórudalur · veðurstöð$/);
    await page.keyboard.press('Enter');
    expect(await page.locator('.production-location-popover').count()).toBe(0);
    expect(await page.textContent('#location-name')).toBe('Þórudalur');
    expect(await activeDescription()).toMatch(/^h1#location-name\./);
    expect(await page.evaluate(() => ({ ...document.getElementById('scene')!.dataset }))).toEqual({
      requestedLocationId: 'imo-5965',
      requestedLocationName: 'Þórudalur',
      requestedLatitude: '65.0364',
      requestedLongitude: '-14.5711',
    });
    await page.keyboard.press(' ');
    expect(await page.locator('.production-location-popover').count()).toBe(1);
    // Space typed into the search box stays text and does not close the picker.
    await page.keyboard.type('vik i');
    expect(await page.inputValue('.production-location-search')).toBe('vik i');
    expect(await page.locator('.production-location-result').first().textContent()).toBe('Vík í Mýrdal');
  });

  it('behaves as a combobox: arrows move, Enter takes, Escape and a press outside close, no results said', async () => {
    await page.click('#location-name');
    const search = page.locator('.production-location-search');
    expect(await search.getAttribute('role')).toBe('combobox');
    expect(await page.locator('.production-location-results').getAttribute('role')).toBe('listbox');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const active = await search.getAttribute('aria-activedescendant');
    const second = await page.locator('.production-location-result').nth(1);
    expect(active).toBe(await second.getAttribute('id'));
    expect(await second.getAttribute('aria-selected')).toBe('true');
    const name = ((await second.textContent()) ?? '').replace(/ · .*$/, '');
    await page.keyboard.press('Enter');
    expect(await page.locator('.production-location-popover').count()).toBe(0);
    expect(await page.textContent('#location-name')).toBe(name);

    await page.click('#location-name');
    await page.keyboard.type('zzzz');
    expect(await page.locator('.production-location-result').count()).toBe(0);
    expect(await page.textContent('.production-location-empty')).toBe('Enginn staður fannst');
    await page.keyboard.press('Escape');
    expect(await page.locator('.production-location-popover').count()).toBe(0);
    expect(await activeDescription()).toMatch(/^h1#location-name\./);

    await page.click('#location-name');
    await page.mouse.click(1200, 700);
    expect(await page.locator('.production-location-popover').count()).toBe(0);
  });
});
