import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { DashboardLayout, DASHBOARD_PREFERENCES_EVENT } from './dashboard-layout';
import { DASHBOARD_PREFERENCES_KEY, normalizeDashboardPreferences } from './dashboard-preferences';
import { defaultDashboardPreferences, LEGACY_DEFAULT_ORDERS } from './dashboard-modules';
import { dropPositionFor } from './dashboard-drag';

const CLASSIC = ['forecast', 'national-summary', 'road-weather', 'aurora', 'journey', 'warnings', 'earth', 'air-quality', 'volcano'];
const PANELS: Record<string, string> = {
  forecast: 'forecast-panel', 'national-summary': 'national-summary-panel', 'road-weather': 'vegagerdin-panel',
  aurora: 'aurora-panel', 'air-quality': 'air-quality-panel', warnings: 'warnings-panel', earth: 'earth-panel',
  volcano: 'volcano-panel', journey: 'journey-panel',
};

let layout: DashboardLayout | null = null;

function page(ids: readonly string[] = Object.keys(PANELS)): HTMLElement {
  document.body.innerHTML = '<div class="scene-content"><section class="hero-card"></section></div>';
  const content = document.querySelector<HTMLElement>('.scene-content')!;
  for (const id of ids) addPanel(id);
  return content;
}

function addPanel(id: string): HTMLElement {
  const panel = document.createElement('section');
  panel.id = PANELS[id]!;
  panel.innerHTML = `<header><h2>${id}</h2></header><p>body</p>`;
  document.querySelector('.scene-content')!.append(panel);
  return panel;
}

function start(): DashboardLayout {
  layout = new DashboardLayout('classic', (key) => key);
  layout.start();
  return layout;
}

const shown = (): string[] => Array.from(document.querySelectorAll<HTMLElement>('#dashboard-modules > [data-dashboard-module]')).map((el) => el.dataset.dashboardModule!);
const stored = (): { order: string[]; collapsed: string[] } => JSON.parse(localStorage.getItem(DASHBOARD_PREFERENCES_KEY)!);
const handle = (id: string) => document.querySelector<HTMLButtonElement>(`[data-dashboard-module="${id}"] .dashboard-drag-handle`)!;
const altKey = (target: HTMLElement, key: string) => target.dispatchEvent(new KeyboardEvent('keydown', { key, altKey: true, bubbles: true, cancelable: true }));

beforeEach(() => localStorage.clear());
afterEach(() => {
  layout?.stop();
  layout = null;
});

describe('dashboard preferences', () => {
  it('repairs stored orders, and reads a legacy default as the default only when asked', () => {
    const defaults = defaultDashboardPreferences('classic');
    expect(normalizeDashboardPreferences({ order: ['volcano', 'volcano', 'radar'], hidden: 'x', collapsed: ['earth', 'earth'] }, defaults))
      .toEqual({ version: 1, order: ['volcano', ...CLASSIC.filter((id) => id !== 'volcano')], hidden: [], collapsed: ['earth'] });
    expect(normalizeDashboardPreferences('nonsense', defaults)).toEqual(defaults);
    for (const legacy of LEGACY_DEFAULT_ORDERS) {
      expect(normalizeDashboardPreferences({ order: legacy }, defaults, { legacyOrders: true }).order).toEqual(CLASSIC);
      expect(normalizeDashboardPreferences({ order: legacy }, defaults).order).toEqual(legacy);
    }
  });

  it.each([
    ['empty storage', null, CLASSIC],
    ['invalid JSON', '{order', CLASSIC],
    ['a legacy default', JSON.stringify({ version: 1, order: LEGACY_DEFAULT_ORDERS[1], hidden: [], collapsed: [] }), CLASSIC],
    ['repeats and unknown ids', JSON.stringify({ order: ['volcano', 'volcano', 'radar'] }), ['volcano', ...CLASSIC.filter((id) => id !== 'volcano')]],
  ])('%s: shows and stores the normalised order', (_name, text, expected) => {
    if (text !== null) localStorage.setItem(DASHBOARD_PREFERENCES_KEY, text);
    page();
    start();
    expect(shown()).toEqual(expected);
    expect(localStorage.getItem(DASHBOARD_PREFERENCES_KEY)).toBe(JSON.stringify({ version: 1, order: expected, hidden: [], collapsed: [] }));
    const container = document.getElementById('dashboard-modules')!;
    expect(container.firstElementChild?.matches('.dashboard-reset-button')).toBe(true);
    expect(container.dataset).toMatchObject({ dashboardReady: 'true', moduleCount: '9', collapsedModuleCount: '0' });
  });

  it('keeps an order the user arranges even when it equals a legacy default', () => {
    page();
    start();
    // Classic default → the first legacy order: journey to the end, air quality up past earth and warnings.
    for (let step = 0; step < 4; step += 1) altKey(handle('journey'), 'ArrowDown');
    for (let step = 0; step < 2; step += 1) altKey(handle('air-quality'), 'ArrowUp');
    expect(shown()).toEqual(LEGACY_DEFAULT_ORDERS[0]);
    expect(stored().order).toEqual(LEGACY_DEFAULT_ORDERS[0]);
    window.dispatchEvent(new CustomEvent(DASHBOARD_PREFERENCES_EVENT, { detail: { order: ['earth'] } }));
    expect(shown()[0]).toBe('earth');
  });
});

describe('dashboard layout', () => {
  it('moves by Alt + arrows with focus kept on the handle, never past the reset button', () => {
    page();
    start();
    handle('forecast').focus();
    altKey(handle('forecast'), 'ArrowUp');
    expect(shown()[0]).toBe('forecast');
    altKey(handle('forecast'), 'ArrowDown');
    expect(shown().slice(0, 2)).toEqual(['national-summary', 'forecast']);
    expect(document.activeElement).toBe(handle('forecast'));
    expect(handle('forecast').closest<HTMLElement>('[data-dashboard-module]')!.dataset.dashboardPosition).toBe('2');
    handle('forecast').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
    expect(shown()[1]).toBe('forecast');
  });

  it('steps over advertisement slots so every card can be moved', () => {
    page();
    const container = document.createElement('section');
    document.querySelector('.scene-content')!.append(container);
    start();
    const slot = document.createElement('aside');
    slot.dataset.adSlot = 'desktop-banner';
    document.getElementById('dashboard-modules')!.append(slot);
    window.dispatchEvent(new CustomEvent(DASHBOARD_PREFERENCES_EVENT, { detail: { order: CLASSIC } }));
    expect(slot.previousElementSibling?.id).toBe('national-summary-panel');
    handle('road-weather').focus();
    altKey(handle('road-weather'), 'ArrowUp');
    expect(shown().slice(0, 3)).toEqual(['forecast', 'road-weather', 'national-summary']);
    expect(document.activeElement).toBe(handle('road-weather'));
  });

  it('collapses and resets with focus kept, and keeps the control strip', () => {
    page();
    start();
    const toggle = document.querySelector<HTMLButtonElement>('[data-dashboard-module="aurora"] .dashboard-collapse-toggle')!;
    toggle.focus();
    toggle.click();
    const aurora = document.getElementById('aurora-panel')!;
    expect(aurora.dataset.dashboardCollapsed).toBe('true');
    expect(toggle.textContent).toBe('▶');
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    expect(toggle.getAttribute('aria-controls')).toBe('dashboard-module-content-aurora');
    expect(aurora.querySelector('.dashboard-module-content h2')?.textContent).toBe('aurora');
    expect(stored().collapsed).toEqual(['aurora']);
    expect(document.activeElement).toBe(toggle);
    altKey(handle('volcano'), 'ArrowUp');
    const reset = document.querySelector<HTMLButtonElement>('.dashboard-reset-button')!;
    reset.focus();
    reset.click();
    expect(shown()).toEqual(CLASSIC);
    expect(stored()).toEqual({ version: 1, order: CLASSIC, hidden: [], collapsed: [] });
    expect(document.activeElement).toBe(reset);
  });

  it('mounts a panel added after start at its place', async () => {
    page(CLASSIC.filter((id) => id !== 'journey'));
    start();
    expect(document.getElementById('dashboard-modules')!.dataset.moduleCount).toBe('8');
    addPanel('journey');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(shown()).toEqual(CLASSIC);
  });

  it.each([
    ['upper half of a stacked card', 50, 10, 'before'],
    ['lower part of a stacked card', 50, 95, 'after'],
    ['right of the middle third', 80, 50, 'after'],
    ['left of the middle third', 20, 50, 'before'],
  ])('drops on the %s %s', (_name, x, y, expected) => {
    expect(dropPositionFor({ left: 0, top: 0, width: 100, height: 100 }, x, y)).toBe(expected);
  });
});
