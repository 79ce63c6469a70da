// The current-conditions card and the scene of the built UI in chromium, fed
// by the fixture service.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { chooseLocation, screenshot, useWeatherSuite, viewportScreenshot, waitForForecast, waitForHero } from './weather-page';

const { fixture, open } = useWeatherSuite();

const sceneData = (p: Page) => p.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
const heroText = (p: Page, selector: string) => p.$eval(selector, (el) => el.textContent ?? '');
const humidityTile = (p: Page) =>
  p.$eval('[data-i18n="appShell.metric.humidity"]', (el) => el.closest('.metric-card')?.querySelector('.metric-value')?.textContent ?? '');

describe('current conditions in chromium', () => {
  it('shows the fixture\'s Reykjavík weather, publishes it on the scene, and the scene follows', async () => {
    const page = await open();
    await waitForHero(page);
    const data = await sceneData(page);
    expect(data).toMatchObject({
      providerId: 'imo-auto', providerFallback: 'false', providerLocationId: 'reykjavik', providerLocationName: 'Reykjavík',
      developerMode: 'live', providerMode: 'live', requestedLocationId: 'reykjavik',
    });
    expect(data.weatherTemperature).toMatch(/^-?\d+\.\d{2}$/);
    expect(data.weatherHumidity).toMatch(/^\d\.\d{3}$/);
    expect(data.weatherVisibility).toMatch(/^\d+$/);
    expect(data.skyPhase).toMatch(/^(dawn|day|sunset|twilight|night)$/);
    // The orchestrator has turned the same weather into its plan.
    expect(data.sceneTemperature).toBe(Number(data.weatherTemperature).toFixed(1));

    expect(await heroText(page, '#location-name')).toBe('Reykjavík');
    expect(await heroText(page, '#temperature-value')).toBe(String(Math.round(Number(data.weatherTemperature))).replace(/^-0$/, '0'));
    // Where the wind comes from in Icelandic compass letters, then its speed.
    const speed = Number(data.weatherWindSpeed).toFixed(1).replace('.', ',');
    expect(await heroText(page, '#wind-value')).toMatch(new RegExp(`^([NASV]{1,3} )?${speed} m/s$`));
    expect(await humidityTile(page)).toBe(`${Math.round(Number(data.weatherHumidity) * 100)}%`);
    expect(await heroText(page, '#sunrise-value')).toMatch(/^(\d{2}:\d{2}|—)$/);
    expect(await heroText(page, '#sunset-value')).toMatch(/^\d{2}:\d{2}$/);
    expect(await heroText(page, '#scene-status')).toMatch(/^(Dögun|Dagur|Sólsetur|Rökkur|Nótt) · Reykjavík$/);
    expect(await page.getAttribute('#scene-status', 'title')).toMatch(/^Teikning: (Lágt|Jafnvægi|Hátt)$/);
    // Live data is never called test data in the top bar.
    expect(await heroText(page, '.provider-label')).toMatch(/^Lifandi gögn · /);
    expect(await page.isHidden('.hero-data-notice')).toBe(true);

    await waitForForecast(page, 'ready');
    await screenshot(page, 'hero-is.png');
    await page.click('.language-selector__button[data-language="en"]');
    expect(await heroText(page, '#scene-status')).toMatch(/ · Reykjavík$/);
    expect(await page.getAttribute('#scene-status', 'title')).toMatch(/^Rendering: (Low|Balanced|High)$/);
    expect(await heroText(page, '#wind-value')).toMatch(/^([NESW]{1,3} )?\d+\.\d m\/s$/);
    await screenshot(page, 'hero-en.png');
  });

  it('switches to Akureyri through the picker and asks for Akureyri\'s station', async () => {
    const page = await open();
    await waitForHero(page);
    await fixture.clearRequests();
    await chooseLocation(page, 'Akureyri');
    await page.waitForSelector('#scene[data-provider-location-id="akureyri"][data-provider-status="ready"]');
    expect(await heroText(page, '#location-name')).toBe('Akureyri');
    expect(await heroText(page, '#scene-status')).toMatch(/ · Akureyri$/);
    const xml = await fixture.requests('imo-xml');
    expect(xml.length).toBeGreaterThan(0);
    expect(xml.every((request) => !request.query.includes('1477'))).toBe(true);
    // The choice survives a restart of the page.
    await page.reload();
    await page.waitForSelector('#scene[data-provider-location-id="akureyri"][data-provider-status="ready"]');
    expect(await heroText(page, '#location-name')).toBe('Akureyri');
  });

  it.each([[800, 600], [1280, 800], [1920, 1080]])('shows the card and the start of the forecast at %i × %i (screenshot for review)', async (width, height) => {
    const page = await open({ viewport: { width, height } });
    await waitForHero(page);
    await waitForForecast(page, 'ready');
    await viewportScreenshot(page, `first-screen-${width}x${height}.png`);
    // The forecast begins on the first screen: its heading and the top of its chart.
    const heading = await page.locator('#forecast-panel h2').boundingBox();
    expect(heading).toBeTruthy();
    expect(heading!.y + heading!.height + 40).toBeLessThan(height);
    if (width === 800) {
      // The hours run past the edge: the row says so and scrolls by keyboard.
      const track = page.locator('.forecast-hourly-track');
      expect(await track.getAttribute('data-scroll-more')).toBe('true');
      await track.focus();
      await page.keyboard.press('ArrowRight');
      await page.waitForSelector('.forecast-hourly-track[data-scroll-back="true"]');
      expect(await track.evaluate((el) => el.scrollLeft)).toBeGreaterThan(0);
    }
  });

  it('paints the picker\'s results above the forecast panel at 800 × 600', async () => {
    const page = await open({ viewport: { width: 800, height: 600 } });
    await waitForHero(page);
    await page.click('#location-name');
    await page.waitForSelector('.production-location-result');
    const covered = await page.evaluate(() => [...document.querySelectorAll('.production-location-result')].filter((result) => {
      const box = result.getBoundingClientRect();
      const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      return box.bottom <= window.innerHeight && !hit?.closest('.production-location-popover');
    }).length);
    expect(covered).toBe(0);
  });

  it('labels the built-in record as fallback data when every live provider fails, keeping the chosen place', async () => {
    await fixture.setMode('imo-xml', 'status', { status: 503 });
    await fixture.setMode('open-meteo-forecast', 'status', { status: 503 });
    const page = await open();
    await waitForHero(page);
    await chooseLocation(page, 'Akureyri');
    await page.waitForFunction(() => document.getElementById('scene')?.dataset.requestedLocationId === 'akureyri'
      && document.getElementById('scene')?.dataset.providerStatus === 'ready');
    expect(await sceneData(page)).toMatchObject({ providerId: 'mock', providerFallback: 'true' });
    expect(await heroText(page, '#location-name')).toBe('Akureyri');
    expect(await heroText(page, '.hero-data-notice')).toBe('Varagögn · Lifandi gagnaveita svaraði ekki');
    expect(await page.isVisible('.hero-data-notice')).toBe(true);
    expect(await heroText(page, '#sunrise-value')).toBe('—');
    await screenshot(page, 'hero-fallback-is.png');
  });

  it('publishes the unchanged weather again when the window is resized', async () => {
    const page = await open();
    await waitForHero(page);
    await page.evaluate(() => {
      const scene = document.getElementById('scene')!;
      (window as any).__weatherEvents = [];
      scene.addEventListener('frelka:scene-weather-change', (event) => {
        (window as any).__weatherEvents.push((event as CustomEvent).detail);
      });
    });
    const before = await sceneData(page);
    await page.setViewportSize({ width: 900, height: 760 });
    await page.waitForFunction(() => (window as any).__weatherEvents.length > 0);
    const events = await page.evaluate(() => (window as any).__weatherEvents as { temperatureCelsius: number }[]);
    expect(events[0]?.temperatureCelsius.toFixed(2)).toBe(before.weatherTemperature);
    expect((await sceneData(page)).weatherTemperature).toBe(before.weatherTemperature);
  });

  it('steps the sky phase and resets to the provider weather', async () => {
    const page = await open();
    await waitForHero(page);
    const phases: string[] = [];
    for (let i = 0; i < 5; i += 1) {
      await page.click('#toggle-time');
      phases.push((await sceneData(page)).skyPhase ?? '');
    }
    // Five presses go once round the five phases, in stepping order.
    const order = ['dawn', 'day', 'sunset', 'twilight', 'night'];
    const start = order.indexOf(phases[0] ?? '');
    expect(phases).toEqual([0, 1, 2, 3, 4].map((i) => order[(start + i) % 5]));
    expect(await heroText(page, '#toggle-time')).toMatch(/^Næst: /);
    await page.click('#reset-scene');
    await waitForHero(page);
    expect((await sceneData(page)).providerId).toBe('imo-auto');
  });
});
