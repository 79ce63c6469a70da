// One ui/ module bundled as a classic script and loaded into a page of the
// built UI, for tests that call the module's exports inside the browser.
import { afterAll, beforeAll, beforeEach, inject } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { FixtureClient } from '../../fixtures/client';
import { loadSettings } from '../../ui/core/config/settings-define.mjs';
import { launchChromium, startUiServer, type UiServer } from './ui-server';

export interface BundleOptions {
  /** The module, from the project root. */
  entry: string;
  /** The global the module's exports are put on. */
  name: string;
  /** Settings to compile in instead of the resolved ones. */
  settings?: Record<string, string>;
}

export async function bundleModule(options: BundleOptions): Promise<string> {
  const settings = options.settings ?? loadSettings();
  const output = await build({
    configFile: false,
    logLevel: 'silent',
    define: { __FRELKA_SETTINGS__: JSON.stringify(settings) },
    build: { write: false, minify: false, lib: { entry: options.entry, formats: ['iife'], name: options.name } },
  });
  for (const result of Array.isArray(output) ? output : [output]) {
    if ('output' in result) return result.output[0].code;
  }
  throw new Error(`${options.name} bundle failed`);
}

export interface BundlePage {
  readonly fixture: FixtureClient;
  /** The file's one page, with the bundle loaded; read inside hooks and tests only. */
  readonly page: Page;
}

/**
 * Registers a file's set-up: the UI server, chromium and the bundle, one page
 * of the UI server's origin with the bundle loaded, and the fixture service reset before each test.
 */
export function useBundlePage(options: BundleOptions): BundlePage {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let server: UiServer | undefined;
  let browser: Browser | undefined;
  let page: Page | undefined;

  beforeAll(async () => {
    let bundle: string;
    [server, browser, bundle] = await Promise.all([
      startUiServer({ upstream: inject('fixtureHttpOrigin') }),
      launchChromium(),
      bundleModule(options),
    ]);
    page = await browser.newPage();
    // The bundle needs the page's origin and its "/api/…" routes, not the app:
    // its scripts are left out, or the booting app's own requests would land
    // in the fixture's logs.
    await page.route(/\.m?js(\?.*)?$/, (route) => route.fulfill({ contentType: 'text/javascript', body: '' }));
    await page.goto(server.url);
    await page.addScriptTag({ content: bundle });
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  beforeEach(async () => {
    await fixture.reset();
  });

  return {
    fixture,
    get page(): Page {
      if (!page) throw new Error('the page has not been opened');
      return page;
    },
  };
}
