// The forecast panel's meteogram in chromium against the fixture service:
// drawn in both languages and in other units, with a table of the same values.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { resolve } from 'node:path';
import { mkdirSync } from 'node:fs';
import { ARTIFACTS_DIR, useWeatherSuite, waitForForecast } from './weather-page';

const { open } = useWeatherSuite();

interface Drawn {
  hours: number;
  bars: number;
  arrows: number;
  lineStarts: number;
  legend: string;
  caption: string;
  headers: string[];
  rows: string[][];
  label: string;
  tabIndex: number;
}

const drawn = (page: Page): Promise<Drawn> => page.$eval('#forecast-panel .meteogram', (section) => ({
  hours: section.querySelectorAll('.meteogram-hour').length,
  bars: section.querySelectorAll('.meteogram-bar').length,
  arrows: section.querySelectorAll('.meteogram-arrow').length,
  lineStarts: (section.querySelector('.meteogram-temperature')?.getAttribute('d')?.match(/M/g) ?? []).length,
  legend: section.querySelector('.meteogram-legend')?.textContent ?? '',
  caption: section.querySelector('caption')?.textContent ?? '',
  headers: [...section.querySelectorAll('thead th')].map((th) => th.textContent ?? ''),
  rows: [...section.querySelectorAll('tbody tr')].map((tr) => [...tr.children].map((cell) => cell.textContent ?? '')),
  label: section.querySelector('.meteogram-chart')?.getAttribute('aria-label') ?? '',
  tabIndex: (section.querySelector('.meteogram-chart') as HTMLElement).tabIndex,
}));

async function shot(page: Page, name: string): Promise<void> {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  await page.locator('#forecast-panel').screenshot({ path: resolve(ARTIFACTS_DIR, name) });
}

describe('meteogram in chromium', () => {
  it('draws 48 hours with its table in Icelandic, then in English, km/h and °F', async () => {
    const page = await open({ viewport: { width: 1280, height: 800 } });
    await waitForForecast(page, 'ready');
    const is = await drawn(page);
    expect(is.rows).toHaveLength(48);
    expect(is.headers).toEqual(['Tími', 'Hiti', 'Úrkoma', 'Vindur', 'Vindátt']);
    expect(is.caption).toBe('Veðurrit: hiti, úrkoma og vindur hverja klukkustund');
    expect(is.legend).toBe('Hiti (°C)Úrkoma (mm)Vindur (m/s)');
    expect(is.label).toMatch(/^Veðurrit næstu 48 klukkustunda: hiti -?\d+°C til -?\d+°C, úrkoma alls (\d+,\d mm|—), mestur vindur \d+,\d m\/s$/);
    expect(is.lineStarts).toBe(1);
    expect(is.arrows).toBeGreaterThan(10);
    expect(is.tabIndex).toBe(0);
    // Every row: weekday and clock, °C, mm or "—", m/s, compass letters or "—".
    for (const row of is.rows) {
      expect(row[0]).toMatch(/^\S+ \d{2}:\d{2}$/);
      expect(row[1]).toMatch(/^-?\d+°C$/);
      expect(row[2]).toMatch(/^(\d+,\d mm|—)$/);
      expect(row[3]).toMatch(/^(\d+,\d m\/s|—)$/);
    }
    // The table's first hour is the first hour card's.
    const firstCard = await page.$eval('.forecast-hour-card time', (el) => el.textContent ?? '');
    expect(is.rows[0]![0]).toContain(firstCard);
    await page.focus('#forecast-panel .meteogram-chart');
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('meteogram-chart');
    await shot(page, 'meteogram-is.png');

    await page.click('.language-selector__button[data-language="en"]');
    await page.click('[data-wind-speed-unit="kilometers-per-hour"]');
    await page.click('[data-temperature-unit="fahrenheit"]');
    await page.waitForFunction(() => document.querySelector('.meteogram-legend')?.textContent?.includes('°F'));
    const en = await drawn(page);
    expect(en.headers).toEqual(['Time', 'Temperature', 'Precipitation', 'Wind', 'Wind direction']);
    expect(en.legend).toBe('Temperature (°F)Precipitation (mm)Wind (km/h)');
    expect(en.label).toMatch(/^Meteogram for the next 48 hours: temperature -?\d+°F to -?\d+°F, total precipitation (\d+\.\d mm|—), strongest wind \d+\.\d km\/h$/);
    expect(en.rows).toHaveLength(48);
    expect(en.bars).toBe(is.bars);
    is.rows.forEach((row, i) => {
      const celsius = Number(row[1]!.replace('°C', ''));
      const fahrenheit = Number(en.rows[i]![1]!.replace('°F', ''));
      expect(Math.abs(fahrenheit - (celsius * 9 / 5 + 32))).toBeLessThanOrEqual(1);
      const metres = Number(row[3]!.replace(' m/s', '').replace(',', '.'));
      if (row[3] !== '—') expect(Number(en.rows[i]![3]!.replace(' km/h', ''))).toBeCloseTo(metres * 3.6, 0);
    });
    await shot(page, 'meteogram-en-kmh-f.png');
  });
});

describe('meteogram at the default window', () => {
  it('is drawn at its own width at 800 × 600, so its text keeps its size, and again when the window grows', async () => {
    const page = await open({ viewport: { width: 800, height: 600 } });
    await waitForForecast(page, 'ready');
    const measure = () => page.$eval('#forecast-panel .meteogram-chart', (chart) => {
      const svg = chart.querySelector('svg')!;
      return {
        client: chart.clientWidth, scroll: chart.scrollWidth, drawn: Number(svg.getAttribute('width')),
        label: svg.querySelector('.meteogram-hour')!.getBoundingClientRect().height,
      };
    });
    const small = await measure();
    expect(small.drawn).toBe(small.client);
    expect(small.scroll).toBe(small.client);
    expect(small.label).toBeGreaterThan(9);
    await shot(page, 'meteogram-800x600.png');
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForFunction(() => {
      const chart = document.querySelector<HTMLElement>('#forecast-panel .meteogram-chart')!;
      return Number(chart.querySelector('svg')!.getAttribute('width')) === chart.clientWidth;
    });
    expect((await measure()).drawn).toBeGreaterThan(small.drawn);
  });
});
