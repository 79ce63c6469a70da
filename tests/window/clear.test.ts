// The clear interface variant in the real program window under Xvfb (the
// build/clear program, a tester build): its frame around the cards, the
// settings panel, and the developer's fixed route panel with
// ?developer=1&route=1.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const CLEAR_BINARY = process.env.FRELKA_CLEAR_BINARY ?? join(process.cwd(), 'build/clear/native/frelka-desktop');
const READY = `document.querySelector('#scene[data-boot-state="ready"]') && document.querySelector('#dashboard-modules > #volcano-panel')`;

describe('the clear variant in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let session: WebDriverSession;

  async function shot(name: string): Promise<void> {
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, name), await session.screenshot());
  }

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create(CLEAR_BINARY);
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.setWindowSize(1280, 900);
    await session.waitFor("document.readyState === 'complete'");
    await session.waitFor(READY, 40_000);
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  it('runs with its sidebar, bottom bar, hidden ad slots and settings panel, and no scene', async () => {
    const seen = await session.execute<Record<string, unknown>>(`
      const drawn = (el) => !!el && el.getClientRects().length > 0;
      return {
        variant: document.documentElement.dataset.uiVariant,
        native: window.__FRELKA_NATIVE_SHELL__ === true,
        masterScene: !!document.querySelector('.master-scene'),
        sidebarLinks: document.querySelectorAll('.clear-sidebar-nav a.clear-nav-link').length,
        bottomLinks: document.querySelectorAll('.clear-bottom-nav a.clear-nav-link').length,
        sidebarShown: drawn(document.querySelector('.clear-sidebar')),
        bottomShown: drawn(document.querySelector('.clear-bottom-nav')),
        slots: [...document.querySelectorAll('#dashboard-modules > aside.ad-slot')].map((el) => el.hidden && el.getAttribute('aria-hidden') === 'true' && !drawn(el)),
        units: !!document.querySelector('[data-clear-settings-units] .unit-selector'),
      };`);
    expect(seen).toMatchObject({ variant: 'clear', native: true, masterScene: false, sidebarLinks: 10, bottomLinks: 5, sidebarShown: true, bottomShown: false, units: true });
    expect(seen.slots).toEqual([true, true, true, true]);
    await shot('window-clear.png');

    await session.click(await session.findElement('.clear-settings-button'));
    await session.waitFor(`document.documentElement.dataset.clearSettingsOpen === 'true'`);
    await shot('window-clear-settings.png');
    await session.performActions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: '\uE00C' }, { type: 'keyUp', value: '\uE00C' }] }]);
    await session.waitFor(`document.getElementById('clear-settings-panel').hidden && document.activeElement.classList.contains('clear-settings-button')`);
  });

  it('shows the fixed route panel with ?developer=1&route=1 and judges the unknown road 1 sections as unchecked', async () => {
    const base = (await session.url()).replace(/[?#].*$/, '');
    await session.navigate(`${base}?developer=1&route=1`);
    await session.waitFor(`document.querySelector('#route-panel[data-route-state="ready"]')`, 40_000);
    const seen = await session.execute<{ level: string; summary: string; roads: string[] }>(`
      const block = document.querySelector('[data-route-assessment]');
      document.getElementById('route-panel').scrollIntoView();
      return {
        level: block.dataset.routeAssessmentLevel,
        summary: block.querySelector('[data-route-assessment-summary]').textContent,
        roads: [...document.querySelectorAll('[data-route-segment] .route-panel__status--road')].map((el) => el.textContent),
      };`);
    expect(seen).toEqual({ level: 'unknown', summary: 'Ekki tókst að kanna færð á 8 af 8 leiðarköflum.', roads: Array(8).fill('Færð: Óþekkt færð') });
    await shot('window-clear-route-panel.png');
  });
});
