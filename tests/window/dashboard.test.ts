// The dashboard in the real program window under Xvfb: the cards in the
// default order, one moved by a pointer drag and one by the keyboard, one
// collapsed, and the layout kept when the program starts again.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const DEFAULT_ORDER = ['forecast', 'national-summary', 'road-weather', 'aurora', 'journey', 'warnings', 'earth', 'air-quality', 'volcano'];
const ORDER = `return [...document.querySelectorAll('#dashboard-modules > [data-dashboard-module]')].map((el) => el.dataset.dashboardModule)`;
// The cards are placed early; the boot is done once the graphics wait is over.
const READY = `document.querySelector('#dashboard-modules > #volcano-panel') && document.querySelector('#dashboard-modules > #earth-panel')
  && document.getElementById('scene').dataset.bootState === 'ready'`;

// Resolves true once the given boxes kept their place and size over three
// readings 250 ms apart (false after 15 s).
const SETTLED = `const done = arguments[arguments.length - 1];
  const read = () => arguments[0].map((s) => { const b = document.querySelector(s).getBoundingClientRect(); return b.top + ':' + b.height; }).join('|');
  let last = read(), same = 0, tries = 0;
  const tick = () => { const now = read(); same = now === last ? same + 1 : 0; last = now; tries += 1;
    if (same >= 3 || tries >= 60) done(same >= 3); else setTimeout(tick, 250); };
  setTimeout(tick, 250);`;

describe('the dashboard in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let session: WebDriverSession;

  async function launch(): Promise<void> {
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.setWindowSize(1280, 900);
    await session.waitFor("document.readyState === 'complete'");
    await session.waitFor(READY, 30_000);
  }

  async function shot(name: string): Promise<void> {
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, name), await session.screenshot());
  }

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create();
    await launch();
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  it('shows the cards in the default order, moves them by drag and keyboard, and keeps the layout over a restart', async () => {
    const initial = await session.execute<string[]>(ORDER);
    expect(initial).toEqual(DEFAULT_ORDER.filter((id) => initial.includes(id)));
    expect(initial.length).toBeGreaterThanOrEqual(6);
    await shot('window-dashboard-default.png');

    // A real pointer drag: the aurora card's handle onto the top edge of the road-weather card above it.
    await session.execute(`document.querySelector('#vegagerdin-panel').scrollIntoView({ block: 'start' }); window.scrollBy(0, -80);`);
    // Cards above may still be growing with their answers: measure once both boxes hold still.
    expect(await session.executeAsync<boolean>(SETTLED, ['#aurora-panel', '#vegagerdin-panel'])).toBe(true);
    const box = (selector: string, top: boolean) => session.execute<{ x: number; y: number }>(
      `const box = document.querySelector(arguments[0]).getBoundingClientRect();
       return { x: Math.round(box.left + box.width / 2), y: Math.round(arguments[1] ? box.top + 10 : box.top + box.height / 2) };`,
      selector, top);
    const from = await box('#aurora-panel .dashboard-drag-handle', false);
    const to = await box('#vegagerdin-panel', true);
    expect(from.y).toBeLessThan(880);
    await session.performActions([{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [
        { type: 'pointerMove', x: from.x, y: from.y, origin: 'viewport' },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerMove', x: from.x, y: Math.round((from.y + to.y) / 2), origin: 'viewport', duration: 100 },
        { type: 'pointerMove', x: to.x, y: to.y, origin: 'viewport', duration: 100 },
        { type: 'pointerUp', button: 0 },
      ],
    }]);
    let order = await session.execute<string[]>(ORDER);
    expect(order.indexOf('aurora')).toBe(order.indexOf('road-weather') - 1);
    const stored = await session.execute<{ order: string[] }>(`return JSON.parse(localStorage.getItem('frelka.dashboard.preferences.v1'))`);
    expect(stored.order.indexOf('aurora')).toBe(stored.order.indexOf('road-weather') - 1);

    // Alt + ArrowDown on the forecast's handle moves it one card down; the handle keeps focus.
    await session.execute(`document.querySelector('#forecast-panel .dashboard-drag-handle').focus()`);
    await session.performActions([{
      type: 'key', id: 'keyboard',
      actions: [{ type: 'keyDown', value: '\uE00A' }, { type: 'keyDown', value: '\uE015' }, { type: 'keyUp', value: '\uE015' }, { type: 'keyUp', value: '\uE00A' }],
    }]);
    order = await session.execute<string[]>(ORDER);
    expect(order[1]).toBe('forecast');
    expect(await session.execute(`return document.activeElement === document.querySelector('#forecast-panel .dashboard-drag-handle')`)).toBe(true);

    await session.click(await session.findElement('#aurora-panel .dashboard-collapse-toggle'));
    expect(await session.execute(`return document.querySelector('#aurora-panel').dataset.dashboardCollapsed`)).toBe('true');
    await session.execute(`window.scrollTo(0, 0)`);
    await shot('window-dashboard-moved.png');

    const before = await session.execute<string[]>(ORDER);
    await session.end();
    await launch();
    await session.waitFor(`document.querySelector('#dashboard-modules').dataset.moduleCount === '${before.length}'`, 30_000);
    expect(await session.execute<string[]>(ORDER)).toEqual(before);
    expect(await session.execute(`return document.querySelector('#aurora-panel').dataset.dashboardCollapsed`)).toBe('true');
  });

  it('shows the national summary computed from the IMO observations fetched through the native command', async () => {
    await session.waitFor(`document.querySelector('#national-summary-panel')?.dataset.status === 'ready'`, 30_000);
    const card = await session.execute<Record<string, string>>(`return Object.assign({}, document.getElementById('national-summary-panel').dataset)`);
    expect(card).toMatchObject({ provider: 'imo-observations-national-summary', fallback: 'false', dashboardModule: 'national-summary' });
    const values = await session.execute<string[]>(`return [...document.querySelectorAll('.national-summary-grid .national-summary-value')].map((el) => el.textContent)`);
    expect(values).toHaveLength(4);
    expect(values.every((value) => /\d/.test(value))).toBe(true);
    expect((await fixture.requests('imo-observations-10min')).length).toBeGreaterThanOrEqual(11);
    await session.execute(`document.getElementById('national-summary-panel').scrollIntoView()`);
    await shot('window-national-summary.png');
  });

  it('shows the air quality from the Environment Agency through the program’s own relay', async () => {
    await session.waitFor(`document.querySelector('#air-quality-panel')?.dataset.status === 'ready'`, 30_000);
    const card = await session.execute<Record<string, string>>(`return Object.assign({}, document.getElementById('air-quality-panel').dataset)`);
    expect(card).toMatchObject({ provider: 'ust-air-quality', fallback: 'false', dashboardModule: 'air-quality' });
    expect(await session.execute(`return document.querySelector('.air-quality-aqi-value').textContent`)).toMatch(/^\d+$/);
    await session.execute(`document.getElementById('air-quality-panel').scrollIntoView()`);
    await shot('window-air-quality.png');
  });
});
