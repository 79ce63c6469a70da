import type { Language } from '../../core/i18n';
import type { UnitPreferences } from '../../core/units';
import type { Translate } from './reason-text';

/** What every part of the result view writes with. */
export interface ViewContext {
  readonly t: Translate;
  readonly language: Language;
  readonly units: UnitPreferences;
  /** The journey's checkpoint names, so place names in messages stay whole. */
  readonly names: readonly string[];
  readonly now: number;
}

/** A span carrying its text key, so the text can be told apart and rewritten. */
export function keyed(context: ViewContext, key: string, className?: string): HTMLSpanElement {
  const span = document.createElement('span');
  if (className) span.className = className;
  span.dataset.i18n = key;
  span.textContent = context.t(key);
  return span;
}
