// The link to the official avalanche pages: a new window without opener or referrer.
import type { Language } from '../../core/i18n/types';
import { AVALANCHE_INFO_URL } from './ofanflod-texts';

export function sourceLink(doc: Document, text: string, language: Language, className: string): HTMLAnchorElement {
  const link = doc.createElement('a');
  link.className = className;
  link.href = AVALANCHE_INFO_URL[language];
  link.target = '_blank';
  link.rel = 'noopener noreferrer';
  link.textContent = text;
  return link;
}
