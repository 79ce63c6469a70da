export { localization } from './localization';
export { LocalizationStore } from './localization-store';
export { LanguageSelector } from './language-selector';
export { installDictionaries, mergeFragments } from './dictionaries';
export { coreMessages } from './core.i18n';
export { placeSelector } from './top-bar-placement';
export { LANGUAGE_CHANGE_EVENT, LANGUAGE_STORAGE_KEY, isLanguage, localeFor } from './types';
export type { Language, Dictionary, MessageFragment } from './types';
export { failureText } from './failure-text';
