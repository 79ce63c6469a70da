// Builds the clear interface's frame elements. Texts are marked with their
// keys and written by the localisation pass the shell runs after mounting.
import { ADS_ENABLED, AD_SLOTS, BOTTOM_NAV, SIDEBAR_NAV, type ClearNavEntry } from './clear-layout';

type Attributes = Readonly<Record<string, string>>;

function make<K extends keyof HTMLElementTagNameMap>(doc: Document, tag: K, className: string | null, attributes: Attributes = {}, text?: string): HTMLElementTagNameMap[K] {
  const element = doc.createElement(tag);
  if (className) element.className = className;
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

function navLink(doc: Document, entry: ClearNavEntry, first: boolean): HTMLAnchorElement {
  const link = make(doc, 'a', 'clear-nav-link', {
    href: entry.target,
    'data-clear-nav': entry.id,
    'data-active': String(first),
    'aria-current': first ? 'page' : 'false',
  });
  link.append(
    make(doc, 'span', 'clear-nav-icon', { 'aria-hidden': 'true' }, entry.icon),
    make(doc, 'span', 'clear-nav-label', { 'data-i18n': entry.labelKey }),
  );
  return link;
}

function navLinks(doc: Document, entries: readonly ClearNavEntry[]): HTMLAnchorElement[] {
  return entries.map((entry, index) => navLink(doc, entry, index === 0));
}

export function buildSettingsButton(doc: Document): HTMLButtonElement {
  const button = make(doc, 'button', 'clear-settings-button', {
    type: 'button',
    'data-clear-settings-toggle': 'true',
    'aria-controls': 'clear-settings-panel',
    'aria-expanded': 'false',
    'data-i18n-aria-label': 'clear.settings',
  });
  button.append(
    make(doc, 'span', null, { 'aria-hidden': 'true' }, '⚙'),
    make(doc, 'span', 'clear-settings-button-label', { 'data-i18n': 'clear.settings' }),
  );
  return button;
}

export function buildSidebar(doc: Document, settingsButton: HTMLButtonElement): HTMLElement {
  const sidebar = make(doc, 'aside', 'clear-sidebar', { 'data-clear-shell': 'sidebar', 'data-i18n-aria-label': 'clear.nav.desktopAria' });
  const brand = make(doc, 'div', 'clear-brand');
  const mark = make(doc, 'span', 'clear-brand-mark', { 'aria-hidden': 'true' });
  mark.append(make(doc, 'span', null), make(doc, 'span', null));
  const copy = make(doc, 'span', 'clear-brand-copy');
  copy.append(make(doc, 'strong', null, {}, 'Frelka'), make(doc, 'small', null, { 'data-i18n': 'clear.brandTagline' }));
  brand.append(mark, copy);

  const nav = make(doc, 'nav', 'clear-sidebar-nav', { 'aria-label': 'Frelka Clear' });
  nav.append(...navLinks(doc, SIDEBAR_NAV));

  const footer = make(doc, 'div', 'clear-sidebar-footer');
  const status = make(doc, 'span', 'clear-shell-status');
  status.append(make(doc, 'span', 'clear-shell-status__dot', { 'aria-hidden': 'true' }), doc.createTextNode(' Clear UI'));
  footer.append(settingsButton, status, make(doc, 'small', null, {}, 'Frelka Desktop'));

  sidebar.append(brand, nav, footer);
  return sidebar;
}

export function buildBottomNav(doc: Document): HTMLElement {
  const nav = make(doc, 'nav', 'clear-bottom-nav', { 'data-clear-shell': 'bottom-nav', 'data-i18n-aria-label': 'clear.nav.mobileAria' });
  nav.append(...navLinks(doc, BOTTOM_NAV));
  return nav;
}

export function buildLanguageSlot(doc: Document): HTMLElement {
  return make(doc, 'div', 'clear-language-quick', { 'data-clear-language-quick': 'true', 'data-i18n-aria-label': 'common.language' });
}

export function buildSettingsPanel(doc: Document): HTMLElement {
  const panel = make(doc, 'aside', 'clear-settings-panel', {
    id: 'clear-settings-panel',
    'data-clear-settings-panel': 'true',
    'data-i18n-aria-label': 'clear.settings',
  });
  panel.hidden = true;

  const header = make(doc, 'div', 'clear-settings-header');
  header.append(
    make(doc, 'small', null, {}, 'Frelka Clear'),
    make(doc, 'h2', null, { 'data-i18n': 'clear.settings' }),
    make(doc, 'button', 'clear-settings-close', { type: 'button', 'data-clear-settings-close': 'true', 'data-i18n-aria-label': 'clear.settings.close' }, '×'),
  );

  const units = make(doc, 'section', 'clear-settings-section');
  units.append(
    make(doc, 'h3', null, { 'data-i18n': 'clear.settings.units' }),
    make(doc, 'div', 'clear-settings-slot', { 'data-clear-settings-units': 'true' }),
  );

  const layout = make(doc, 'section', 'clear-settings-section');
  layout.append(
    make(doc, 'h3', null, { 'data-i18n': 'clear.settings.layout' }),
    make(doc, 'button', 'clear-settings-action', { type: 'button', 'data-clear-reset-layout': 'true', 'data-i18n': 'clear.settings.resetLayout' }),
    make(doc, 'p', 'clear-settings-help', { 'data-i18n': 'clear.settings.resetLayoutHelp' }),
  );

  panel.append(header, units, layout);
  return panel;
}

/** The four slots, switched off: hidden, not announced, nothing requested. */
export function buildAdSlots(doc: Document): HTMLElement[] {
  return AD_SLOTS.map((entry) => {
    const slot = make(doc, 'aside', 'ad-slot', {
      'data-ad-slot': entry.slot,
      'data-ad-surface': entry.surface,
      'data-ad-format': entry.format,
      'data-ad-state': ADS_ENABLED ? 'enabled' : 'disabled',
      'aria-hidden': 'true',
    });
    slot.hidden = true;
    slot.append(
      make(doc, 'span', 'ad-slot__label', { 'data-i18n': 'ads.label' }),
      make(doc, 'span', 'ad-slot__placeholder', { 'data-i18n': 'ads.placeholder' }),
    );
    return slot;
  });
}
