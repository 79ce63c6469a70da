import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageSelector } from './language-selector';
import { LocalizationStore } from './localization-store';
import { LANGUAGE_CHANGE_EVENT } from './types';

const DICTIONARIES = {
  is: { 'common.language': 'Tungumál', 'common.icelandic': 'Íslenska', 'common.english': 'English', 'x.title': 'Titill', 'x.hint': 'Leita', 'x.only': 'Bara' },
  en: { 'common.language': 'Language', 'common.icelandic': 'Icelandic', 'common.english': 'English', 'x.title': 'Title', 'x.hint': 'Search' },
};

function topBar(): void {
  document.body.innerHTML = `
    <header class="top-bar"><p class="eyebrow">Frelka</p><div class="live-badge"></div></header>
    <h2 id="title" data-i18n="x.title">Titill</h2>
    <input id="search" data-i18n-placeholder="x.hint" data-i18n-aria-label="x.hint" />
    <p id="empty" data-i18n="">kept</p>`;
}

function events(): string[] {
  const seen: string[] = [];
  window.addEventListener(LANGUAGE_CHANGE_EVENT, (event) => seen.push((event as CustomEvent).detail));
  return seen;
}

beforeEach(() => {
  localStorage.clear();
  document.documentElement.setAttribute('lang', 'is');
  topBar();
});
afterEach(() => vi.restoreAllMocks());

describe('LocalizationStore', () => {
  it.each([
    [null, 'is'], ['en', 'en'], ['is', 'is'], ['EN', 'is'], ['de', 'is'], [' en', 'is'],
  ])('stored %s starts as %s without an event', (stored, expected) => {
    if (stored !== null) localStorage.setItem('frelka.language', stored);
    const seen = events();
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    expect(store.getLanguage()).toBe(expected);
    expect(document.documentElement.lang).toBe(expected);
    expect(document.getElementById('title')!.textContent).toBe(expected === 'en' ? 'Title' : 'Titill');
    expect(seen).toEqual([]);
    // An unusable stored value stays until the user changes the language.
    if (stored !== null) expect(localStorage.getItem('frelka.language')).toBe(stored);
  });

  it('translates all three markings and ignores an empty key', () => {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    store.setLanguage('en');
    const search = document.getElementById('search')!;
    expect(search.getAttribute('placeholder')).toBe('Search');
    expect(search.getAttribute('aria-label')).toBe('Search');
    expect(document.getElementById('empty')!.textContent).toBe('kept');
  });

  it('changes once per new language, stores it and announces it', () => {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    const seen = events();
    store.setLanguage('en');
    store.setLanguage('en');
    expect(seen).toEqual(['en']);
    expect(localStorage.getItem('frelka.language')).toBe('en');
    expect(document.documentElement.lang).toBe('en');
  });

  it('never falls back to the other language', () => {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    store.setLanguage('en');
    expect(store.t('x.only')).toBe('');
  });

  it('fills named parameters', () => {
    const store = new LocalizationStore({ is: { k: '{count} skjálftar, {missing}' }, en: { k: '' } });
    expect(store.t('k', { count: 3 })).toBe('3 skjálftar, {missing}');
  });

  it('an element added later keeps its text until the next pass', () => {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    const late = document.createElement('span');
    late.dataset.i18n = 'x.title';
    late.textContent = 'seint';
    document.body.append(late);
    expect(late.textContent).toBe('seint');
    store.applyTranslations(late);
    expect(late.textContent).toBe('Titill');
  });

  it('falls back to Icelandic when storage throws, and still switches', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => { throw new Error('denied'); });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new Error('denied'); });
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    expect(store.getLanguage()).toBe('is');
    store.setLanguage('en');
    expect(store.getLanguage()).toBe('en');
  });

  it('formats dates in the locale of the language', () => {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    const date = new Date(Date.UTC(2026, 0, 5, 12));
    const format = () => date.toLocaleDateString(store.locale, { month: 'long', timeZone: 'Atlantic/Reykjavik' });
    expect(format()).toBe('janúar');
    store.setLanguage('en');
    expect(format()).toBe('January');
  });
});

describe('LanguageSelector', () => {
  function started(): { store: LocalizationStore; selector: LanguageSelector; root: HTMLElement } {
    const store = new LocalizationStore(DICTIONARIES);
    store.start();
    const selector = new LanguageSelector(store);
    selector.start();
    return { store, selector, root: document.querySelector<HTMLElement>('.language-selector')! };
  }
  const pressed = (root: HTMLElement) =>
    [...root.querySelectorAll('button')].map((b) => `${b.textContent}:${b.getAttribute('aria-pressed')}:${b.classList.contains('is-active')}`);

  it('sits in the top bar just before the live badge', () => {
    const { root } = started();
    expect(root.nextElementSibling?.className).toBe('live-badge');
    expect(root.getAttribute('aria-label')).toBe('Tungumál');
    expect(pressed(root)).toEqual(['ÍS:true:true', 'EN:false:false']);
  });

  it('prefers the clear interface slot', () => {
    document.body.insertAdjacentHTML('beforeend', '<div data-clear-language-quick></div>');
    const { root } = started();
    expect(root.parentElement?.hasAttribute('data-clear-language-quick')).toBe(true);
  });

  it('needs a top bar', () => {
    document.body.innerHTML = '';
    expect(() => new LanguageSelector(new LocalizationStore(DICTIONARIES)).start()).toThrow('Required top bar not found: .top-bar');
  });

  it('two clicks on EN give one event and follow the language', () => {
    const { root, store } = started();
    const seen = events();
    const en = root.querySelector<HTMLButtonElement>('[data-language="en"]')!;
    en.click();
    en.click();
    root.querySelector<HTMLElement>('.language-selector__separator')!.click();
    expect(seen).toEqual(['en']);
    expect(pressed(root)).toEqual(['ÍS:false:false', 'EN:true:true']);
    expect(en.getAttribute('aria-label')).toBe('English');
    expect(root.getAttribute('aria-label')).toBe('Language');
    // A change made elsewhere moves the pressed button too.
    store.setLanguage('is');
    expect(pressed(root)).toEqual(['ÍS:true:true', 'EN:false:false']);
  });

  it('stop removes the element and the listener', () => {
    const { selector, store } = started();
    selector.stop();
    expect(document.querySelector('.language-selector')).toBeNull();
    expect(() => store.setLanguage('en')).not.toThrow();
    selector.stop();
  });
});
