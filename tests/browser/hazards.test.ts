// The earthquake and volcano cards of the built UI in chromium, fed by the
// fixture service through the development proxy.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { swarmBody } from '../../fixtures/services/imo-quakes';
import { screenshot, texts, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

const data = (p: Page, selector: string) => p.$eval(selector, (el) => ({ ...(el as HTMLElement).dataset }));
const text = (p: Page, selector: string) => p.$eval(selector, (el) => el.textContent ?? '');
const waitFor = (p: Page, id: string, status: string) => p.waitForSelector(`#${id}[data-status="${status}"]`, { timeout: 30_000 });

describe('earthquake and volcano cards in chromium', () => {
  it('both reach "ready" with the fixture’s day', async () => {
    const page = await open();
    await Promise.all([waitFor(page, 'earth-panel', 'ready'), waitFor(page, 'volcano-panel', 'ready')]);
    expect(await text(page, '.earthquake-largest')).toBe('M3,4');
    expect(await text(page, '.earthquake-level')).toBe('Aukin virkni');
    expect(await text(page, '.earthquake-region')).toBe('Stærsti skjálftinn var við Bárðarbunga');
    expect(await page.locator('.earthquake-recent li').count()).toBe(5);
    expect(await text(page, '.earthquake-metric span')).toBe('Fjöldi');
    expect(await data(page, '#earth-panel')).toMatchObject({ provider: 'imo-earthquakes', providerHealthy: 'true', level: 'caution', largestMagnitude: '3.4' });

    expect(await text(page, '.volcano-level')).toBe('Gult stig');
    expect(await text(page, '.volcano-name')).toBe('Askja');
    expect(await text(page, '.volcano-summary')).toMatch(/^Landris heldur áfram í Öskju/);
    expect(await texts(page, '.volcano-active li')).toEqual(['AskjaGult stig']);

    const scene = await data(page, '#scene');
    expect(scene).toMatchObject({
      earthquakesStatus: 'ready', earthquakesProvider: 'imo-earthquakes', earthquakesLevel: 'caution', earthquakesLargest: '3.4',
      volcanoStatus: 'ready', volcanoProvider: 'imo-epos-volcano', volcanoLevel: 'yellow', volcanoActiveCount: '1', volcanoName: 'Askja',
    });
    expect(Number(scene.earthquakesCount)).toBeGreaterThan(10);
    const [quakes] = await fixture.requests('imo-quakes');
    expect(quakes?.query).toMatch(/^start_time=[^&]+\.\d{3}Z&end_time=[^&]+\.\d{3}Z&format=json&system=seiscomp$/);

    await page.click('.language-selector__button[data-language="en"]');
    expect(await text(page, '.earthquake-level')).toBe('Increased activity');
    expect(await text(page, '.volcano-level')).toBe('Yellow level');
    await page.locator('#earth-panel').scrollIntoViewIfNeeded();
    await screenshot(page, 'browser-hazards-en.png');
  });

  it('shows an HTTP 500 and an HTML body as errors and asks again at the next refresh', async () => {
    await fixture.setMode('imo-quakes', 'status', { status: 500, times: 1 });
    await fixture.setMode('imo-volcano', 'html', { times: 1 });
    const page = await open({ installClock: true });
    await Promise.all([waitFor(page, 'earth-panel', 'error'), waitFor(page, 'volcano-panel', 'error')]);
    expect(await text(page, '.earth-provider-primary')).toBe('Veðurstofa Íslands svaraði ekki');
    expect(await text(page, '.earth-provider-detail')).toBe('Þjónustan svaraði með villu (HTTP 500)');
    expect(await text(page, '.earthquake-level')).toBe('Óþekkt staða');
    expect(await text(page, '.earthquake-region')).toBe('Reynt verður aftur við næstu uppfærslu.');
    expect(await page.isDisabled('.earthquake-map-button')).toBe(true);
    expect(await text(page, '.volcano-provider-detail')).toBe('Svar þjónustunnar var ólæsilegt');
    expect(await data(page, '#volcano-panel')).toMatchObject({ level: 'unknown' });
    expect(await data(page, '#scene')).toMatchObject({ earthquakesStatus: 'error', volcanoStatus: 'error', volcanoLevel: 'unknown' });

    await page.clock.fastForward('30:00');
    await Promise.all([waitFor(page, 'earth-panel', 'ready'), waitFor(page, 'volcano-panel', 'ready')]);
    expect((await fixture.requests('imo-quakes')).length).toBe(2);
    expect((await fixture.requests('imo-volcano')).length).toBe(2);
  });

  it('reads a bare list of features and shows markup in service names as text', async () => {
    const now = Date.now();
    const quake = (region: string, magnitude: number, minutesAgo: number) => ({
      type: 'Feature',
      geometry: { type: 'Point', coordinates: [-22.38, 63.86] },
      properties: { time: new Date(now - minutesAgo * 60_000).toISOString().replace('Z', '417Z'), magnitude, depth: 5.2, region },
    });
    await fixture.setMode('imo-quakes', 'body', {
      status: 200,
      contentType: 'application/geo+json',
      body: JSON.stringify([quake('<img src=x onerror="window.__hit=1">', 2.2, 10), quake('Askja', -0.2, 20)]),
    });
    await fixture.setMode('imo-volcano', 'body', {
      status: 200,
      contentType: 'application/json',
      body: JSON.stringify({ data: { items: [{ name: '<b>Katla</b>', vals_level: 2, description: '<i>kvika</i>' }, { name: 'Hekla', vals_level: 0 }] } }),
    });
    const page = await open();
    await Promise.all([waitFor(page, 'earth-panel', 'ready'), waitFor(page, 'volcano-panel', 'ready')]);
    expect(await text(page, '.earthquake-count')).toBe('1');
    expect(await text(page, '.earthquake-recent span')).toBe('<img src=x onerror="window.__hit=1">');
    expect(await text(page, '.volcano-name')).toBe('<b>Katla</b>');
    expect(await text(page, '.volcano-level')).toBe('Appelsínugult stig');
    expect(await text(page, '.volcano-summary')).toBe('<i>kvika</i>');
    expect(await page.locator('#earth-panel img, #volcano-panel b, #volcano-panel i').count()).toBe(0);
    expect(await page.evaluate(() => (window as { __hit?: number }).__hit)).toBeUndefined();
  });
  it('opens the earthquake map with a marker per event, closes it with Escape and opens the same map again', async () => {
    const page = await open();
    await waitFor(page, 'earth-panel', 'ready');
    const events = Number(await page.$eval('#scene', (el) => el.getAttribute('data-earthquakes-count')));
    await page.click('.earthquake-map-button');
    const surface = page.locator('#frelka-earthquake-map-preview');
    await surface.waitFor({ state: 'visible', timeout: 30_000 });
    await page.waitForFunction((n) => document.querySelectorAll('#frelka-earthquake-map-preview .frelka-earthquake-marker').length === n, events, { timeout: 30_000 });
    expect(await surface.getAttribute('aria-label')).toBe('Jarðskjálftakort');
    expect(await page.locator('.frelka-earthquake-marker--largest').count()).toBe(1);
    expect(await page.locator('.frelka-earthquake-marker--largest').getAttribute('aria-label')).toBe('M3,4 Bárðarbunga');
    // Icelandic counts ending in 1 (but not 11) take the singular: "31 skjálfti".
    const noun = events % 10 === 1 && events % 100 !== 11 ? 'skjálfti' : 'skjálftar';
    expect(await text(page, '#frelka-earthquake-map-preview .frelka-map-surface__subtitle')).toBe(`${events} ${noun} · M ≥ 0,0 · Heimild: Veðurstofa Íslands`);
    expect(await page.locator('.frelka-earthquake-legend li').count()).toBe(5);

    await page.click('.frelka-earthquake-marker--largest');
    const popup = page.locator('.maplibregl-popup .frelka-earthquake-popup__line');
    await popup.first().waitFor();
    expect(await popup.first().textContent()).toBe('M3,4 · Stærsti skjálftinn');
    expect(await popup.nth(1).textContent()).toMatch(/^Tími: \d{1,2}\. (jan\.|feb\.|mar\.|apr\.|maí|jún\.|júl\.|ágú\.|sep\.|okt\.|nóv\.|des\.) \d{4} kl\. \d\d:\d\d$/);
    expect(await popup.nth(4).textContent()).toMatch(/^Hnit: 64\.\d{4}, -17\.\d{4}$/);
    await screenshot(page, 'browser-earthquake-map.png');

    await page.keyboard.press('Escape');
    await surface.waitFor({ state: 'hidden' });
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('earthquake-map-button');
    const before = (await fixture.requests('imo-quakes')).length;
    await page.click('.earthquake-map-button');
    await surface.waitFor({ state: 'visible' });
    expect(await page.locator('#frelka-earthquake-map-preview').count()).toBe(1);
    expect(await page.locator('.frelka-earthquake-marker').count()).toBe(events);
    expect((await fixture.requests('imo-quakes')).length).toBe(before);

    // After a language change the map is built again, in the new language.
    await page.keyboard.press('Escape');
    await surface.waitFor({ state: 'hidden' });
    await page.click('.language-selector__button[data-language="en"]');
    await page.click('.earthquake-map-button');
    await page.waitForFunction((n) => document.querySelectorAll('.frelka-earthquake-marker').length === n, events, { timeout: 30_000 });
    expect(await text(page, '#frelka-earthquake-map-preview .frelka-map-surface__title')).toBe('Earthquakes during the last 24 hours');
    expect(await page.locator('.frelka-earthquake-marker--largest').getAttribute('aria-label')).toBe('M3.4 Bárðarbunga');
    expect(await page.locator('#frelka-earthquake-map-preview').count()).toBe(1);
  });

  it('draws a busy day as a circle layer under the largest events, which stay buttons', async () => {
    await fixture.setMode('imo-quakes', 'body', { status: 200, contentType: 'application/geo+json', body: swarmBody(Date.now(), 400) });
    const page = await open();
    await waitFor(page, 'earth-panel', 'ready');
    expect(await text(page, '.earthquake-count')).toBe('400');
    await page.click('.earthquake-map-button');
    await page.waitForSelector('#frelka-earthquake-map-preview[data-drawn="true"]', { timeout: 30_000 });
    expect(await data(page, '#frelka-earthquake-map-preview')).toMatchObject({ markerCount: '60', circleCount: '340' });
    expect(await page.locator('.frelka-earthquake-marker').count()).toBe(60);
    const magnitudes = await page.$$eval('.frelka-earthquake-marker', (els) => els.map((el) => Number((el as HTMLElement).dataset.magnitude)));
    const largest = Math.max(...magnitudes);
    expect(await page.locator('.frelka-earthquake-marker--largest').getAttribute('data-magnitude')).toBe(String(largest));
  });
});
