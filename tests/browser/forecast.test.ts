// The forecast panel of the built UI in chromium, fed by the fixture service.
import { describe, expect, inject, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  chooseLocation, openMeteoBodyWithHour, texts, useWeatherSuite, waitForForecast, waitForHero,
} from './weather-page';

const { fixture, open } = useWeatherSuite();

const panelData = (p: Page) => p.$eval('#forecast-panel', (el) => ({ ...(el as HTMLElement).dataset }));
const line = (p: Page, selector: string) => p.$eval(`#forecast-panel ${selector}`, (el) => el.textContent ?? '');

describe('forecast panel in chromium', () => {
  it('shows 12 IMO hours and 7 Open-Meteo days, naming the station and the response time', async () => {
    const page = await open();
    await waitForForecast(page, 'ready');
    expect(await page.locator('.forecast-hour-card').count()).toBe(12);
    expect(await page.locator('.forecast-day-card').count()).toBe(7);
    expect(await panelData(page)).toMatchObject({
      providerQuality: 'mixed', hourlyProvider: 'imo-auto-forecast', dailyProvider: 'open-meteo-forecast',
      imoHealth: 'healthy', imoStationId: '1477', imoStationName: 'Reykjavíkurflugvöllur', locationName: 'Reykjavík',
    });
    expect(await line(page, '.forecast-provider-primary')).toBe('Veðurstofa Íslands');
    expect(await line(page, '.forecast-provider-detail')).toBe('Stöð Reykjavíkurflugvöllur (1477)');
    expect(await page.getAttribute('#forecast-panel .forecast-provider-detail', 'title')).toMatch(/^IMO svaraði á \d+ ms$/);
    const scene = await page.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
    expect(scene).toMatchObject({ forecastStatus: 'ready', imoForecastHealth: 'healthy', imoForecastStationId: '1477' });
    expect(Number(scene.imoForecastResponseMs)).toBeGreaterThanOrEqual(0);

    // No hour before the current one is shown.
    const first = await page.$eval('.forecast-hour-card time', (el) => el.getAttribute('datetime') ?? '');
    expect(Date.parse(first)).toBeGreaterThan(Date.now() - 3_600_000);
  });

  it('falls back to Open-Meteo for both halves when IMO times out', async () => {
    await fixture.setMode('imo-xml', 'stall');
    const page = await open();
    await waitForForecast(page, 'ready');
    expect(await panelData(page)).toMatchObject({ providerQuality: 'fallback', fallback: 'true', imoHealth: 'fallback' });
    expect(await line(page, '.forecast-provider-primary')).toBe('Open-Meteo · varaleið');
    expect(await line(page, '.forecast-provider-detail')).toBe('IMO svaraði ekki · Þjónustan svaraði ekki í tæka tíð');
    expect(await page.locator('.forecast-hour-card').count()).toBe(12);
  });

  it('shows the error when both services fail', async () => {
    await fixture.setMode('imo-xml', 'status', { status: 503 });
    await fixture.setMode('open-meteo-forecast', 'status', { status: 503 });
    const page = await open();
    await waitForForecast(page, 'error');
    expect(await line(page, '.forecast-provider-primary'))
      .toBe('Ekki tókst að sækja veðurspá: Þjónustan svaraði með villu (HTTP 503)');
    expect(await page.locator('.forecast-hour-card, .forecast-day-card').count()).toBe(0);
    expect(await page.$eval('#scene', (el) => el.getAttribute('data-imo-forecast-health'))).toBe('error');
  });

  it('reads an hour in English, then in the units the user picks', async () => {
    const now = new Date();
    const day = now.toISOString().slice(0, 10);
    const body = await openMeteoBodyWithHour(inject('fixtureHttpOrigin'), `${day}T14:00`, { temperature: 5, wind: 4.2, probability: 30 });
    await fixture.setMode('imo-xml', 'status', { status: 503 });
    await fixture.setMode('open-meteo-forecast', 'body', { status: 200, contentType: 'application/json; charset=utf-8', body });
    const page = await open({ fixedTime: new Date(`${day}T13:20:00Z`) });
    await page.click('.language-selector__button[data-language="en"]');
    await waitForForecast(page, 'ready');

    const card = page.locator('.forecast-hour-card').nth(1);
    expect(await card.locator('time').textContent()).toBe('14:00');
    expect(await card.locator('.forecast-temperature').textContent()).toBe('5°');
    expect(await card.locator('.forecast-wind-text').textContent()).toMatch(/^([NESW]{1,3} )?4\.2 m\/s$/);
    expect(await card.locator('.forecast-hour-precipitation').textContent()).toMatch(/( mm|^—) · 30%$/);
    expect(await card.getAttribute('aria-label')).toBe('14:00, 5 degrees, wind 4.2 metres per second');
    expect(await line(page, 'h2')).toBe('Weather forecast');

    await page.click('[data-wind-speed-unit="kilometers-per-hour"]');
    await page.click('[data-temperature-unit="fahrenheit"]');
    await page.click('[data-precipitation-unit="inches"]');
    expect(await card.locator('.forecast-wind-text').textContent()).toMatch(/^([NESW]{1,3} )?15\.1 km\/h$/);
    expect(await card.locator('.forecast-hour-precipitation').textContent()).toMatch(/( in|^—) · 30%$/);
    expect(await card.locator('.forecast-temperature').textContent()).toBe('41°');
    expect(await card.getAttribute('aria-label')).toBe('14:00, 41 degrees, wind 15.1 kilometers per hour');
    const precipitation = await texts(page, '.forecast-day-card .forecast-precipitation');
    expect(precipitation).toHaveLength(7);
    for (const text of precipitation) expect(text).toMatch(/^💧 \d+\.\d{2} in( · \d+%)?$/);
    expect(await page.locator('.forecast-day-card').first().getAttribute('aria-label')).toMatch(/ inches$/);
  });

  it('asks once per place: the same place again makes no request, another place voids the older answer', async () => {
    // Reykjavík's current weather and forecast answer late.
    await fixture.setMode('imo-xml', 'ok', { delayMs: 6000, times: 2 });
    const page = await open();
    await page.waitForSelector('#forecast-panel[data-status="loading"]', { timeout: 15_000 });
    await chooseLocation(page, 'Akureyri');
    await waitForForecast(page, 'ready');
    expect(await panelData(page)).toMatchObject({ locationName: 'Akureyri' });
    await waitForHero(page);
    expect(await page.$eval('#scene', (el) => el.getAttribute('data-provider-location-id'))).toBe('akureyri');

    // The late Reykjavík answers change nothing when they arrive.
    await page.waitForTimeout(6500);
    expect(await panelData(page)).toMatchObject({ locationName: 'Akureyri', status: 'ready' });
    expect(await page.textContent('#location-name')).toBe('Akureyri');

    await fixture.clearRequests();
    await chooseLocation(page, 'Akureyri');
    await page.waitForTimeout(1500);
    const asked = (await fixture.requests()).filter((r) => r.resource === 'imo-xml' || r.resource === 'open-meteo-forecast');
    expect(asked).toEqual([]);
  });
});
