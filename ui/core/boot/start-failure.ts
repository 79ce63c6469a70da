import { readStored } from '../config/local-storage';
import { LANGUAGE_STORAGE_KEY } from '../i18n/types';

/** Own texts: the dictionaries are part of the interface that failed. */
const TEXTS = {
  is: 'Viðmótið fór ekki í gang. Lokaðu forritinu og opnaðu það aftur.',
  en: 'The interface did not start. Close the program and open it again.',
} as const;

/**
 * The interface's module failed to load or to start: the document's own
 * frame says so, instead of showing its loading look for ever.
 */
export function showStartFailure(document: Document): void {
  const language = readStored(LANGUAGE_STORAGE_KEY) === 'en' ? 'en' : 'is';
  const scene = document.getElementById('scene');
  scene?.setAttribute('data-boot-state', 'failed');
  scene?.setAttribute('aria-busy', 'false');
  // The readings show their "—", without the shimmer that promises values.
  document.querySelector('.hero-card')?.setAttribute('data-hero-state', 'failed');
  // Nothing is live, no source answers, and the buttons have nothing to drive.
  for (const element of document.querySelectorAll<HTMLElement>('.live-badge, .provider-label')) element.hidden = true;
  for (const button of document.querySelectorAll<HTMLButtonElement>('.hero-footer button')) button.disabled = true;
  const status = document.getElementById('scene-status');
  if (status) status.textContent = TEXTS[language];
}
