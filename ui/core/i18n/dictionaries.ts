// The dictionaries are composed where the app is assembled (ui/messages.ts),
// which installs them here once at module load; the core knows no feature's
// texts.
import type { Dictionary, Language, MessageFragment } from './types';

export function mergeFragments(fragments: readonly MessageFragment[]): Record<Language, Dictionary> {
  return {
    is: Object.freeze(Object.assign({}, ...fragments.map((fragment) => fragment.is)) as Record<string, string>),
    en: Object.freeze(Object.assign({}, ...fragments.map((fragment) => fragment.en)) as Record<string, string>),
  };
}

let installed: Record<Language, Dictionary> = { is: {}, en: {} };

/** Makes the app's dictionaries those of every store not given its own. */
export function installDictionaries(dictionaries: Record<Language, Dictionary>): void {
  installed = dictionaries;
}

export function installedDictionaries(): Record<Language, Dictionary> {
  return installed;
}
