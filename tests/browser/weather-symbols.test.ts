// The weather symbols of the built UI in chromium: a moon for a clear night
// hour, a sun for a clear day hour, a text alternative in the language.
import { describe, expect, inject, it } from 'vitest';
import { openMeteoBodyWithHour, screenshot, useWeatherSuite, waitForForecast, waitForHero } from './weather-page';

const { fixture, open } = useWeatherSuite();

describe('weather symbols in chromium', () => {
  it('shows a moon for a clear night hour and a sun for a clear day hour, named in both languages', async () => {
    const day = new Date().toISOString().slice(0, 10);
    // 01:00 is below Reykjavík's horizon even at midsummer; 12:00 is above it even at midwinter.
    const base = JSON.parse(await openMeteoBodyWithHour(inject('fixtureHttpOrigin'), `${day}T01:00`,
      { temperature: 1, wind: 3, probability: 10 })) as { hourly: Record<string, unknown[]> };
    const times = base.hourly.time as string[];
    for (const hour of ['01:00', '12:00']) (base.hourly.weather_code as number[])[times.indexOf(`${day}T${hour}`)] = 0;
    await fixture.setMode('imo-xml', 'status', { status: 503 });
    await fixture.setMode('open-meteo-forecast', 'body', {
      status: 200, contentType: 'application/json; charset=utf-8', body: JSON.stringify(base),
    });
    const page = await open({ fixedTime: new Date(`${day}T01:20:00Z`) });
    await waitForForecast(page, 'ready');
    await waitForHero(page);

    const symbol = (time: string) => page.locator(`.forecast-hour-card:has(time:text-is("${time}")) svg.weather-symbol`);
    const read = async (time: string) => ({
      kind: await symbol(time).getAttribute('data-symbol'),
      label: await symbol(time).getAttribute('aria-label'),
      role: await symbol(time).getAttribute('role'),
      moon: await symbol(time).locator('.wx-moon').count(),
      sun: await symbol(time).locator('.wx-sun').count(),
    });
    expect(await read('01:00')).toEqual({ kind: 'clear-night', label: 'Heiðskírt', role: 'img', moon: 1, sun: 0 });
    expect(await read('12:00')).toEqual({ kind: 'clear-day', label: 'Heiðskírt', role: 'img', moon: 0, sun: 1 });
    // No colour emoji are left in the cards.
    const emoji = await page.$$eval('.forecast-icon', (icons) => icons.filter((icon) => /\p{Extended_Pictographic}/u.test(icon.textContent ?? '')).length);
    expect(emoji).toBe(0);
    // The current card shows a symbol named like its condition line.
    const hero = page.locator('.hero-symbol svg.weather-symbol');
    expect(await hero.getAttribute('aria-label')).toBe(await page.textContent('#weather-condition'));

    await page.click('.language-selector__button[data-language="en"]');
    await page.waitForFunction(() => document.querySelector('#forecast-title')?.textContent === 'Weather forecast');
    expect(await read('01:00')).toMatchObject({ kind: 'clear-night', label: 'Clear' });
    expect(await hero.getAttribute('aria-label')).toBe(await page.textContent('#weather-condition'));
    await screenshot(page, 'weather-symbols-night.png');
  });
});
