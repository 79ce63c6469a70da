import { readStored, writeStored } from '../config/local-storage';
import { installedDictionaries } from './dictionaries';
import { isLanguage, LANGUAGE_CHANGE_EVENT, LANGUAGE_STORAGE_KEY, localeFor, type Dictionary, type Language } from './types';

const MARKINGS: readonly { attribute: string; apply: (element: Element, text: string) => void }[] = [
  { attribute: 'data-i18n', apply: (element, text) => { element.textContent = text; } },
  { attribute: 'data-i18n-placeholder', apply: (element, text) => element.setAttribute('placeholder', text) },
  { attribute: 'data-i18n-aria-label', apply: (element, text) => element.setAttribute('aria-label', text) },
];

export class LocalizationStore {
  private current: Language = 'is';

  /** Without dictionaries of its own, the store reads those the app installed. */
  constructor(private readonly own?: Record<Language, Dictionary>) {}

  private get dictionaries(): Record<Language, Dictionary> {
    return this.own ?? installedDictionaries();
  }

  get language(): Language {
    return this.current;
  }

  get locale(): 'is-IS' | 'en-GB' {
    return localeFor(this.current);
  }

  start(): void {
    const stored = readStored(LANGUAGE_STORAGE_KEY);
    this.current = isLanguage(stored) ? stored : 'is';
    this.writeDocumentLanguage();
    if (typeof document !== 'undefined') this.applyTranslations(document);
  }

  getLanguage(): Language {
    return this.current;
  }

  /**
   * The current language's text; a missing key yields "" rather than the other
   * language. `{name}` placeholders are filled from params.
   */
  t(key: string, params?: Readonly<Record<string, string | number>>): string {
    const text = this.dictionaries[this.current][key] ?? '';
    if (!params) return text;
    return text.replace(/\{(\w+)\}/g, (whole, name: string) => (name in params ? String(params[name]) : whole));
  }

  has(key: string): boolean {
    return key in this.dictionaries[this.current];
  }

  setLanguage(language: Language): void {
    if (!isLanguage(language) || language === this.current) return;
    this.current = language;
    writeStored(LANGUAGE_STORAGE_KEY, language);
    this.writeDocumentLanguage();
    if (typeof document !== 'undefined') this.applyTranslations(document);
    window.dispatchEvent(new CustomEvent<Language>(LANGUAGE_CHANGE_EVENT, { detail: language }));
  }

  /** Rewrites every marked element under root, one attribute kind after the other. */
  applyTranslations(root: ParentNode): void {
    for (const marking of MARKINGS) {
      const elements: Element[] = [];
      if (root instanceof Element && root.hasAttribute(marking.attribute)) elements.push(root);
      elements.push(...root.querySelectorAll(`[${marking.attribute}]`));
      for (const element of elements) {
        const key = element.getAttribute(marking.attribute) ?? '';
        if (key !== '') marking.apply(element, this.t(key));
      }
    }
  }

  private writeDocumentLanguage(): void {
    if (typeof document !== 'undefined') document.documentElement.setAttribute('lang', this.current);
  }
}
