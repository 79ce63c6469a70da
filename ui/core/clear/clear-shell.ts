// The clear interface's frame around the same cards: sidebar and bottom bar
// navigation, the floating language slot, the settings panel with the unit
// selector and the layout reset, and the four (switched-off) ad slots.
import type { Controller } from '../boot/controller';
import { DASHBOARD_PREFERENCES_EVENT, defaultDashboardPreferences } from '../dashboard';
import { placeAdSlots } from '../dashboard/ad-slot-placement';
import { ListenerGroup } from '../helpers';
import { localization } from '../i18n';
import { buildAdSlots, buildBottomNav, buildLanguageSlot, buildSettingsButton, buildSettingsPanel, buildSidebar } from './clear-elements';

interface Frame {
  readonly sidebar: HTMLElement;
  readonly languageSlot: HTMLElement;
  readonly settingsButton: HTMLButtonElement;
  readonly settingsPanel: HTMLElement;
  readonly bottomNav: HTMLElement;
  readonly adSlots: readonly HTMLElement[];
}

export class ClearShell implements Controller {
  private readonly listeners = new ListenerGroup();
  private frame: Frame | null = null;
  private slotWatcher: MutationObserver | null = null;

  constructor(private readonly doc: Document = document) {}

  start(): void {
    const scene = this.doc.getElementById('scene');
    if (!scene || this.frame) return;
    const settingsButton = buildSettingsButton(this.doc);
    const frame: Frame = {
      sidebar: buildSidebar(this.doc, settingsButton),
      languageSlot: buildLanguageSlot(this.doc),
      settingsButton,
      settingsPanel: buildSettingsPanel(this.doc),
      bottomNav: buildBottomNav(this.doc),
      adSlots: buildAdSlots(this.doc),
    };
    this.frame = frame;
    scene.append(frame.sidebar, frame.languageSlot, frame.settingsPanel, frame.bottomNav);
    const root = this.doc.documentElement;
    root.setAttribute('data-ads-enabled', 'false');
    root.setAttribute('data-clear-settings-open', 'false');
    this.uvTile()?.removeAttribute('hidden');
    this.mountAdSlots(scene);

    const sidebarNav = frame.sidebar.querySelector('nav')!;
    this.listeners.add(sidebarNav, 'click', (event) => this.navigate(event));
    this.listeners.add(frame.bottomNav, 'click', (event) => this.navigate(event));
    this.listeners.add(settingsButton, 'click', () => this.setSettingsOpen(frame.settingsPanel.hidden));
    this.listeners.add(frame.settingsPanel, 'click', (event) => this.settingsClick(event));
    this.listeners.add(this.doc, 'pointerdown', (event) => this.pointerDown(event));
    this.listeners.add(this.doc, 'keydown', (event) => this.keyDown(event as KeyboardEvent));
    localization.applyTranslations(scene);
  }

  stop(): void {
    const frame = this.frame;
    if (!frame) return;
    this.listeners.removeAll();
    this.slotWatcher?.disconnect();
    this.slotWatcher = null;
    for (const slot of frame.adSlots) slot.remove();
    const root = this.doc.documentElement;
    root.removeAttribute('data-ads-enabled');
    root.removeAttribute('data-clear-settings-open');
    this.uvTile()?.setAttribute('hidden', '');
    for (const element of [frame.sidebar, frame.languageSlot, frame.settingsButton, frame.settingsPanel, frame.bottomNav]) element.remove();
    this.frame = null;
  }

  private uvTile(): HTMLElement | null {
    return this.doc.querySelector<HTMLElement>('.clear-uv-metric');
  }

  /** Into the dashboard container, now or as soon as the layout adds it. */
  private mountAdSlots(scene: HTMLElement): void {
    const frame = this.frame!;
    const tryMount = (): boolean => {
      const container = this.doc.getElementById('dashboard-modules');
      if (!container) return false;
      container.append(...frame.adSlots);
      placeAdSlots(container);
      return true;
    };
    if (tryMount()) return;
    const content = scene.querySelector('.scene-content') ?? scene;
    this.slotWatcher = new MutationObserver(() => {
      if (!tryMount()) return;
      this.slotWatcher?.disconnect();
      this.slotWatcher = null;
    });
    this.slotWatcher.observe(content, { childList: true });
  }

  private navigate(event: Event): void {
    const link = (event.target as Element | null)?.closest?.<HTMLAnchorElement>('a.clear-nav-link');
    const nav = link?.closest('nav');
    if (!link || !nav) return;
    for (const other of nav.querySelectorAll<HTMLAnchorElement>('a.clear-nav-link')) {
      const active = other === link;
      other.dataset.active = String(active);
      other.setAttribute('aria-current', active ? 'page' : 'false');
    }
    const id = link.dataset.clearNav;
    if (id === 'more') {
      event.preventDefault();
      this.setSettingsOpen(true);
      return;
    }
    this.setSettingsOpen(false);
    if (id === 'map') {
      event.preventDefault();
      this.showMapPreview();
    }
  }

  /**
   * The road map preview exists once a journey has been planned. Its own map
   * button opens it with focus and Escape handled; without the button the
   * overlay is shown and told so, as that button would.
   */
  private showMapPreview(): void {
    const button = this.doc.querySelector<HTMLButtonElement>('#journey-panel .journey-panel__map');
    if (button && !button.hidden && !button.disabled) {
      button.click();
      return;
    }
    const preview = this.doc.getElementById('frelka-map-preview');
    if (!preview) return;
    preview.hidden = false;
    const win = this.doc.defaultView;
    win?.requestAnimationFrame(() => {
      win.dispatchEvent(new Event('resize'));
      win.dispatchEvent(new Event('frelka:map-preview-shown'));
    });
  }

  private settingsClick(event: Event): void {
    const target = event.target as Element | null;
    if (target?.closest?.('[data-clear-settings-close]')) {
      this.closeToButton();
      return;
    }
    const reset = target?.closest?.<HTMLElement>('[data-clear-reset-layout]');
    if (!reset) return;
    window.dispatchEvent(new CustomEvent(DASHBOARD_PREFERENCES_EVENT, { detail: defaultDashboardPreferences('clear') }));
    reset.blur();
  }

  private pointerDown(event: Event): void {
    const frame = this.frame;
    if (!frame || frame.settingsPanel.hidden) return;
    const target = event.target;
    if (!(target instanceof Node)) return;
    const more = frame.bottomNav.querySelector('[data-clear-nav="more"]');
    if (frame.settingsPanel.contains(target) || frame.settingsButton.contains(target) || more?.contains(target)) return;
    this.setSettingsOpen(false);
  }

  private keyDown(event: KeyboardEvent): void {
    if (event.key !== 'Escape' || !this.frame || this.frame.settingsPanel.hidden) return;
    this.closeToButton();
  }

  private closeToButton(): void {
    const frame = this.frame;
    if (!frame) return;
    this.setSettingsOpen(false);
    // On narrow windows the sidebar (and its button) is not drawn; the bar's "more" link opened the panel.
    const more = frame.bottomNav.querySelector<HTMLElement>('[data-clear-nav="more"]');
    const sidebarShown = this.doc.defaultView?.getComputedStyle(frame.sidebar).display !== 'none';
    (sidebarShown || !more ? frame.settingsButton : more).focus();
  }

  private setSettingsOpen(open: boolean): void {
    const frame = this.frame;
    if (!frame) return;
    frame.settingsPanel.hidden = !open;
    frame.settingsButton.setAttribute('aria-expanded', String(open));
    this.doc.documentElement.setAttribute('data-clear-settings-open', String(open));
  }
}
