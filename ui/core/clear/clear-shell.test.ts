import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ClearShell } from './clear-shell';

let shell: ClearShell | null = null;

function page(withDashboard: boolean): void {
  document.body.innerHTML = `
    <section id="scene"><div class="scene-content">
      <article class="clear-uv-metric" hidden></article>
      ${withDashboard ? '<section id="dashboard-modules"><section data-dashboard-module="national-summary"></section><section data-dashboard-module="warnings"></section></section>' : ''}
    </div></section>`;
}

const frameCount = () => document.querySelectorAll('.clear-sidebar, .clear-bottom-nav, .clear-settings-panel, .clear-language-quick').length;
const slotOrder = () => Array.from(document.querySelectorAll<HTMLElement>('#dashboard-modules > *')).map((el) => el.dataset.dashboardModule ?? el.dataset.adSlot);

beforeEach(() => {
  shell = new ClearShell();
});
afterEach(() => {
  shell?.stop();
  shell = null;
});

describe('ClearShell', () => {
  it('starts once, and stops only what it started: frame, slots, marks and the UV tile', () => {
    page(true);
    new ClearShell().stop();
    shell!.start();
    shell!.start();
    expect(frameCount()).toBe(4);
    expect(document.querySelectorAll('aside.ad-slot')).toHaveLength(4);
    expect(document.documentElement.dataset.adsEnabled).toBe('false');
    expect(document.querySelector('.clear-uv-metric')!.hasAttribute('hidden')).toBe(false);
    // Anchored after their cards; mobile-secondary's card ("earth") is absent, so it goes last.
    expect(slotOrder()).toEqual(['national-summary', 'desktop-banner', 'desktop-rail', 'warnings', 'mobile-primary', 'mobile-secondary']);

    shell!.stop();
    shell!.stop();
    expect(frameCount()).toBe(0);
    expect(document.querySelectorAll('.ad-slot, .clear-settings-button')).toHaveLength(0);
    expect(document.documentElement.hasAttribute('data-ads-enabled')).toBe(false);
    expect(document.querySelector('.clear-uv-metric')!.hasAttribute('hidden')).toBe(true);
  });

  it('puts the slots into the dashboard container once it is added to the scene content', async () => {
    page(false);
    shell!.start();
    expect(document.querySelectorAll('aside.ad-slot')).toHaveLength(0);
    const container = document.createElement('section');
    container.id = 'dashboard-modules';
    document.querySelector('.scene-content')!.append(container);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(slotOrder()).toEqual(['desktop-banner', 'desktop-rail', 'mobile-primary', 'mobile-secondary']);
  });

  it('leaves Escape alone while the settings are closed, and a click on "more" never counts as outside', () => {
    page(true);
    shell!.start();
    const panel = document.getElementById('clear-settings-panel')!;
    const more = document.querySelector<HTMLElement>('[data-clear-nav="more"]')!;
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(panel.hidden).toBe(true);
    more.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
    more.click();
    more.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
    more.click();
    expect(panel.hidden).toBe(false);
    document.querySelector('.scene-content')!.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
    expect(panel.hidden).toBe(true);
  });

  it('opens the road map from "map" through the journey\'s own map button, else shows the overlay, else does nothing', async () => {
    page(true);
    shell!.start();
    const map = document.querySelector<HTMLAnchorElement>('[data-clear-nav="map"]')!;
    expect(map.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }))).toBe(false);

    const overlay = document.createElement('section');
    overlay.id = 'frelka-map-preview';
    overlay.hidden = true;
    document.body.append(overlay);
    const shown = new Promise((resolve) => window.addEventListener('frelka:map-preview-shown', resolve, { once: true }));
    map.click();
    expect(overlay.hidden).toBe(false);
    await shown;

    document.querySelector('.scene-content')!.insertAdjacentHTML('beforeend', '<section id="journey-panel"><button class="journey-panel__map"></button></section>');
    let opened = 0;
    document.querySelector('.journey-panel__map')!.addEventListener('click', () => { opened += 1; });
    overlay.hidden = true;
    map.click();
    expect(opened).toBe(1);
    expect(overlay.hidden).toBe(true);
    expect(map.getAttribute('aria-current')).toBe('page');
  });
});
