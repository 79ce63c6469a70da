// The page the unit tests start a selector on: a top bar and the hero's wind
// value, fresh storage, and every selector started here stopped afterwards.
import { afterEach, beforeEach } from 'vitest';
import type { Dictionary, Language } from '../i18n';
import { LocalizationStore } from '../i18n/localization-store';
import { UnitPreferences } from './unit-preferences';
import type { UnitRewrite } from './unit-presenter';
import { UnitSelector } from './unit-selector';

export function startedUnits(): UnitPreferences {
  const units = new UnitPreferences();
  units.start();
  return units;
}

/** Installs the page before each test; returns the starter of a selector on it. */
export function selectorTestPage(dictionaries: Record<Language, Dictionary>, rewrites: readonly UnitRewrite<unknown>[] = []) {
  const running: UnitSelector[] = [];
  beforeEach(() => {
    localStorage.clear();
    document.body.innerHTML = '<section id="scene"><header class="top-bar"><div class="live-badge"></div></header><strong id="wind-value">2 m/s</strong></section>';
  });
  afterEach(() => { for (const selector of running.splice(0)) selector.stop(); });
  return function setUp(language: Language = 'is') {
    localStorage.setItem('frelka.language', language);
    const localization = new LocalizationStore(dictionaries);
    localization.start();
    const units = startedUnits();
    const selector = new UnitSelector(units, localization, rewrites);
    selector.start();
    running.push(selector);
    const root = document.querySelector<HTMLElement>('.unit-selector')!;
    return { localization, units, selector, root };
  };
}
