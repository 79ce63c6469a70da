// The built UI in chromium against the fixture service, for the weather card
// and panel tests: page set-up, the location picker, and answers made to order.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, inject } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { launchChromium, startUiServer, type UiServer } from '../support/ui-server';

export const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

export interface OpenOptions {
  query?: string;
  /** Pins the page's clock (timers keep running). */
  fixedTime?: Date;
  viewport?: { width: number; height: number };
  /** Fake timers that run on their own until the test jumps ahead (page.clock.fastForward). */
  installClock?: boolean;
}

export async function openApp(browser: Browser, url: string, options: OpenOptions = {}): Promise<Page> {
  // Open-Meteo is reached directly at the fixture's https origin, whose CA is a throwaway one.
  const page = await browser.newPage({
    viewport: options.viewport ?? { width: 1280, height: 1000 },
    ignoreHTTPSErrors: true,
    timezoneId: 'Atlantic/Reykjavik',
  });
  if (options.installClock) await page.clock.install();
  if (options.fixedTime) await page.clock.setFixedTime(options.fixedTime);
  await page.goto(`${url}/${options.query ?? ''}`);
  return page;
}

export async function waitForHero(page: Page, status = 'ready'): Promise<void> {
  await page.waitForSelector(`#scene[data-provider-status="${status}"]`, { timeout: 30_000 });
}

export async function waitForForecast(page: Page, status: 'ready' | 'error'): Promise<void> {
  await page.waitForSelector(`#forecast-panel[data-status="${status}"]`, { timeout: 30_000 });
}

/** Opens the picker, searches and takes the first result. */
export async function chooseLocation(page: Page, query: string): Promise<void> {
  await page.click('#location-name');
  await page.fill('.production-location-search', query);
  await page.click('.production-location-result >> nth=0');
}

export async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  await page.screenshot({ path: resolve(ARTIFACTS_DIR, name), fullPage: true });
}

/** What the window shows, without scrolling. */
export async function viewportScreenshot(page: Page, name: string): Promise<void> {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  await page.screenshot({ path: resolve(ARTIFACTS_DIR, name) });
}

export async function texts(page: Page, selector: string): Promise<string[]> {
  return page.$$eval(selector, (elements) => elements.map((element) => element.textContent ?? ''));
}

const FORECAST_QUERY =
  'hourly=temperature_2m,precipitation,precipitation_probability,weather_code,cloud_cover,wind_speed_10m,wind_direction_10m'
  + '&daily=weather_code,temperature_2m_min,temperature_2m_max,precipitation_sum,precipitation_probability_max,wind_speed_10m_max,sunrise,sunset'
  + '&forecast_days=7&wind_speed_unit=ms&timezone=auto';
const CURRENT_QUERY =
  'current=temperature_2m,relative_humidity_2m,dew_point_2m,precipitation,weather_code,cloud_cover,wind_speed_10m,wind_gusts_10m,wind_direction_10m,visibility'
  + '&wind_speed_unit=ms&timezone=auto';

type Json = Record<string, unknown>;

/**
 * One Open-Meteo answer that serves the current, forecast and sun-time
 * requests alike (the fixture answers every /v1/forecast request of a mode
 * "body" with it), built from the fixture's own Reykjavík answers, with one
 * hour set to the given values.
 */
export async function openMeteoBodyWithHour(
  httpOrigin: string,
  hourText: string,
  hour: { temperature: number; wind: number; probability: number },
): Promise<string> {
  const fetchJson = async (query: string): Promise<Json> => {
    const response = await fetch(`${httpOrigin}/open-meteo/v1/forecast?latitude=64.1466&longitude=-21.9426&${query}`);
    return (await response.json()) as Json;
  };
  const [forecast, current] = await Promise.all([fetchJson(FORECAST_QUERY), fetchJson(CURRENT_QUERY)]);
  const hourly = forecast.hourly as Record<string, unknown[]>;
  const index = (hourly.time as string[]).indexOf(hourText);
  if (index < 0) throw new Error(`The fixture's forecast has no hour ${hourText}.`);
  (hourly.temperature_2m as number[])[index] = hour.temperature;
  (hourly.wind_speed_10m as number[])[index] = hour.wind;
  (hourly.precipitation_probability as number[])[index] = hour.probability;
  return JSON.stringify({ ...forecast, current: current.current, current_units: current.current_units });
}

export interface WeatherSuite {
  readonly fixture: FixtureClient;
  /** Opens the app on a new page, closed after the test. */
  open(options?: OpenOptions): Promise<Page>;
}

/**
 * Registers a file's set-up: one UI server and chromium for the file, the
 * fixture service reset before each test and the test's page closed after it.
 */
/** distDir: another built UI than the fixture build (the clear variant's, say). */
export function useWeatherSuite(distDir?: string): WeatherSuite {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let server: UiServer | undefined;
  let browser: Browser | undefined;
  let page: Page | null = null;

  beforeAll(async () => {
    [server, browser] = await Promise.all([startUiServer({ upstream: inject('fixtureHttpOrigin'), distDir }), launchChromium()]);
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  beforeEach(async () => {
    await fixture.reset();
    return async () => {
      await page?.close();
      page = null;
    };
  });

  return {
    fixture,
    async open(options) {
      if (!browser || !server) throw new Error('the suite has not started');
      page = await openApp(browser, server.url, options);
      return page;
    },
  };
}
