// Gathers the cards into one ordered container below the current-conditions
// card, with drag, keyboard moves, collapse and reset, remembered in storage.
// Cards that appear later are picked up by watching the scene content.
import type { Controller } from '../boot/controller';
import type { UiVariant } from '../config/settings';
import { ListenerGroup } from '../helpers';
import { localization } from '../i18n/localization';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { DashboardDrag } from './dashboard-drag';
import {
  DASHBOARD_MODULES,
  defaultDashboardPreferences,
  isDashboardModuleId,
  moduleById,
  type DashboardModuleId,
  type DashboardPreferences,
} from './dashboard-modules';
import { DashboardPreferencesStore, normalizeDashboardPreferences } from './dashboard-preferences';
import { ensureModuleChrome, labelModuleChrome } from './module-controls';
import { AD_SLOT_ANCHORS } from './ad-slot-placement';

export const DASHBOARD_PREFERENCES_EVENT = 'frelka:dashboard-preferences';

const isModule = (element: Element | null): element is HTMLElement =>
  element instanceof HTMLElement && isDashboardModuleId(element.dataset.dashboardModule);

export class DashboardLayout implements Controller {
  private readonly defaults: DashboardPreferences;
  private readonly store: DashboardPreferencesStore;
  private readonly listeners = new ListenerGroup();
  private preferences: DashboardPreferences;
  private container: HTMLElement | null = null;
  private reset: HTMLButtonElement | null = null;
  private observer: MutationObserver | null = null;
  private drag: DashboardDrag | null = null;

  constructor(variant: UiVariant = 'classic', private readonly t: (key: string) => string = (key) => localization.t(key)) {
    this.defaults = defaultDashboardPreferences(variant);
    this.store = new DashboardPreferencesStore(this.defaults);
    this.preferences = this.defaults;
  }

  start(): void {
    const content = document.querySelector<HTMLElement>('.scene-content');
    if (!content || this.observer) return;
    const container = this.container ?? this.buildContainer(content.ownerDocument);
    this.container = container;
    content.append(container);
    this.preferences = this.store.load();
    this.store.save(this.preferences);
    this.labelContainer();
    this.layout();

    this.observer = new MutationObserver(() => this.layout());
    this.observer.observe(content, { childList: true });
    const drag = (this.drag = new DashboardDrag(container, () => this.setPreferences({ ...this.preferences, order: this.containerOrder() })));
    this.listeners.add(window, DASHBOARD_PREFERENCES_EVENT, (event) => this.setPreferences(normalizeDashboardPreferences((event as CustomEvent).detail, this.defaults)));
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, () => {
      this.labelContainer();
      this.layout();
    });
    this.listeners.add(container, 'click', (event) => this.click(event));
    this.listeners.add(container, 'keydown', (event) => this.keydown(event as KeyboardEvent));
    this.listeners.add(container, 'pointerdown', (event) => drag.down(event as PointerEvent));
    this.listeners.add(container, 'pointermove', (event) => drag.move(event as PointerEvent));
    this.listeners.add(container, 'pointerup', (event) => drag.up(event as PointerEvent));
    this.listeners.add(container, 'pointercancel', (event) => drag.cancel(event as PointerEvent));
  }

  stop(): void {
    this.observer?.disconnect();
    this.observer = null;
    this.listeners.removeAll();
    this.drag?.clear();
    this.drag = null;
  }

  private buildContainer(doc: Document): HTMLElement {
    const container = doc.createElement('section');
    container.id = 'dashboard-modules';
    container.className = 'dashboard-modules';
    container.dataset.dashboardReady = 'false';
    container.dataset.preferencesReady = 'false';
    container.dataset.dragEnabled = 'true';
    container.dataset.collapseEnabled = 'true';
    const reset = doc.createElement('button');
    reset.type = 'button';
    reset.className = 'dashboard-reset-button';
    reset.dataset.dashboardReset = 'true';
    container.append(reset);
    this.reset = reset;
    return container;
  }

  private labelContainer(): void {
    this.container?.setAttribute('aria-label', this.t('dashboard.ariaLabel'));
    if (this.reset) {
      this.reset.textContent = this.t('dashboard.reset');
      this.reset.title = this.t('dashboard.resetTitle');
    }
  }

  private setPreferences(preferences: DashboardPreferences): void {
    this.preferences = normalizeDashboardPreferences(preferences, this.defaults);
    this.store.save(this.preferences);
    this.layout();
  }

  /** One layout pass: mount what exists, sort, label, and rebuild the container's children. */
  private layout(): void {
    const container = this.container;
    if (!container || !this.reset) return;
    // Moving nodes takes focus away from them; give it back to the control that had it.
    const focused = container.ownerDocument.activeElement;
    const { order, hidden, collapsed } = this.preferences;
    const modules: HTMLElement[] = [];
    for (const module of DASHBOARD_MODULES) {
      const panel = container.ownerDocument.querySelector<HTMLElement>(module.selector);
      if (!panel) continue;
      panel.dataset.dashboardModule = module.id;
      panel.dataset.dashboardOrder = String(module.order);
      ensureModuleChrome(panel, module);
      modules.push(panel);
    }
    const rank = (panel: HTMLElement): number => {
      const index = order.indexOf(panel.dataset.dashboardModule as DashboardModuleId);
      return index < 0 ? 999 : index;
    };
    modules.sort((a, b) => rank(a) - rank(b));

    const slots = Array.from(container.querySelectorAll<HTMLElement>(':scope > aside[data-ad-slot]'));
    const placed = new Set<HTMLElement>();
    const children: HTMLElement[] = [this.reset];
    modules.forEach((panel, index) => {
      const id = panel.dataset.dashboardModule as DashboardModuleId;
      const isCollapsed = collapsed.includes(id);
      panel.dataset.dashboardPosition = String(index + 1);
      panel.dataset.dashboardHidden = String(hidden.includes(id));
      panel.dataset.dashboardCollapsed = String(isCollapsed);
      labelModuleChrome(panel, moduleById(id)!, isCollapsed, this.t);
      children.push(panel);
      for (const name of AD_SLOT_ANCHORS.find(([anchor]) => anchor === id)?.[1] ?? []) {
        const slot = slots.find((candidate) => candidate.dataset.adSlot === name && !placed.has(candidate));
        if (slot) {
          placed.add(slot);
          children.push(slot);
        }
      }
    });
    children.push(...slots.filter((slot) => !placed.has(slot)));
    this.observer?.takeRecords();
    const current = Array.from(container.children);
    if (current.length !== children.length || children.some((child, index) => current[index] !== child)) {
      container.replaceChildren(...children);
    }
    if (focused instanceof HTMLElement && focused !== container.ownerDocument.activeElement && container.contains(focused)) {
      focused.focus({ preventScroll: true });
    }

    container.dataset.dashboardReady = 'true';
    container.dataset.preferencesReady = 'true';
    container.dataset.moduleCount = String(modules.length);
    container.dataset.hiddenModuleCount = String(modules.filter((panel) => panel.dataset.dashboardHidden === 'true').length);
    container.dataset.collapsedModuleCount = String(modules.filter((panel) => panel.dataset.dashboardCollapsed === 'true').length);
    // Moving panels out of the scene content is this pass's own change.
    this.observer?.takeRecords();
  }

  private containerOrder(): DashboardModuleId[] {
    const ids = Array.from(this.container?.children ?? []).filter(isModule).map((panel) => panel.dataset.dashboardModule as DashboardModuleId);
    return [...ids, ...this.preferences.order.filter((id) => !ids.includes(id))];
  }

  private click(event: Event): void {
    const target = event.target as Element | null;
    if (target?.closest?.('[data-dashboard-reset]')) {
      this.setPreferences(this.defaults);
      return;
    }
    const toggle = target?.closest?.<HTMLElement>('[data-dashboard-collapse-toggle]');
    const panel = toggle?.closest<HTMLElement>('[data-dashboard-module]');
    const id = panel?.dataset.dashboardModule;
    if (!toggle || !isDashboardModuleId(id)) return;
    const collapsed = this.preferences.collapsed.includes(id)
      ? this.preferences.collapsed.filter((entry) => entry !== id)
      : [...this.preferences.collapsed, id];
    this.setPreferences({ ...this.preferences, collapsed });
  }

  private keydown(event: KeyboardEvent): void {
    if (!event.altKey || (event.key !== 'ArrowUp' && event.key !== 'ArrowDown')) return;
    const handle = (event.target as Element | null)?.closest?.<HTMLElement>('[data-dashboard-drag-handle]');
    const panel = handle?.closest<HTMLElement>('[data-dashboard-module]');
    if (!handle || !panel || panel.parentElement !== this.container) return;
    event.preventDefault();
    // Step over advertisement slots to the next module; the reset button ends the way up.
    const up = event.key === 'ArrowUp';
    let sibling = up ? panel.previousElementSibling : panel.nextElementSibling;
    while (sibling && !isModule(sibling) && sibling.matches('aside[data-ad-slot]')) {
      sibling = up ? sibling.previousElementSibling : sibling.nextElementSibling;
    }
    if (!isModule(sibling)) return;
    if (up) sibling.before(panel);
    else sibling.after(panel);
    this.setPreferences({ ...this.preferences, order: this.containerOrder() });
    handle.focus({ preventScroll: true });
  }
}
