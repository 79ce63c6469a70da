import type { Language } from '../core/i18n';
import { mapMessages, type MapMessageKey } from './map.i18n';

/** A shared map text in the given language. */
export function mapText(language: Language, key: MapMessageKey): string {
  return mapMessages[language][key];
}
