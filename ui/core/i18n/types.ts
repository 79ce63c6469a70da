export type Language = 'is' | 'en';

export type Dictionary = Readonly<Record<string, string>>;

/** One feature's texts: the same keys in both languages. */
export interface MessageFragment {
  readonly is: Dictionary;
  readonly en: Dictionary;
}

export const LANGUAGE_STORAGE_KEY = 'frelka.language';
export const LANGUAGE_CHANGE_EVENT = 'frelka:languagechange';

export function isLanguage(value: unknown): value is Language {
  return value === 'is' || value === 'en';
}

/** Locale for the platform's number and date formatting. */
export function localeFor(language: Language): 'is-IS' | 'en-GB' {
  return language === 'is' ? 'is-IS' : 'en-GB';
}
