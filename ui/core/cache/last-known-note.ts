// The line a card shows while it stands on its last known answer or the
// machine is offline: the answer's age in plain words and that it is not live.
// The card's `data-live` says the same for styles and tests.
import type { Language } from '../i18n/types';
import { formatIcelandClockTime } from '../time';
import { lastKnownText, lastUpdatedText, type LastKnown } from './last-known';

const NOTE_CLASS = 'card-last-known';

// A card placed on the dashboard holds its own elements in a content wrapper.
const CONTENT_WRAPPER = '.dashboard-module-content';

function noteOf(card: HTMLElement): HTMLElement {
  const host = card.querySelector<HTMLElement>(`:scope > ${CONTENT_WRAPPER}`) ?? card;
  let note = host.querySelector<HTMLElement>(`:scope > .${NOTE_CLASS}`);
  if (!note) {
    note = card.ownerDocument.createElement('p');
    note.className = NOTE_CLASS;
    note.setAttribute('role', 'status');
    const header = host.querySelector(':scope > header');
    if (header) header.after(note);
    else host.prepend(note);
  }
  return note;
}

/** Marks the card as showing its last known answer, or as offline without one. */
export function showLastKnownNote(
  card: HTMLElement,
  known: LastKnown<unknown> | null,
  language: Language,
  offline: boolean,
): void {
  const parts: string[] = [];
  if (offline) parts.push(lastKnownText('offline', language));
  if (known) {
    // A safety answer always names itself as the last known state and its time.
    if (known.safety) parts.push(`${lastKnownText('lastKnown', language)} ${formatIcelandClockTime(known.savedAt, language)}`);
    parts.push(lastUpdatedText(known.ageMs, language));
  }
  parts.push(lastKnownText('notLive', language));
  noteOf(card).textContent = parts.join(' · ');
  card.dataset.live = 'false';
  if (known) card.dataset.lastKnownAt = known.savedAt.toISOString();
  else delete card.dataset.lastKnownAt;
}

export function clearLastKnownNote(card: HTMLElement): void {
  (card.querySelector<HTMLElement>(`:scope > ${CONTENT_WRAPPER}`) ?? card).querySelector(`:scope > .${NOTE_CLASS}`)?.remove();
  card.dataset.live = 'true';
  delete card.dataset.lastKnownAt;
}
