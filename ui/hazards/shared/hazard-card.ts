// The parts every hazard card repeats: a header with title, subtitle and the
// three provider lines, keyed texts that follow the language, and the link
// to the IMO's website.
import { failureText } from '../../core/i18n';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { formatClockTime } from '../../core/time';

/** The IMO's public website; the cards link to its hazard pages. */
export const IMO_WEBSITE_BASE_URL = 'https://www.vedur.is';

export interface ProviderLines {
  header: HTMLElement;
  primary: HTMLParagraphElement;
  detail: HTMLParagraphElement;
  updated: HTMLTimeElement;
}

export class HazardCardKit {
  constructor(
    private readonly doc: Document,
    private readonly localization: LocalizationStore,
  ) {}

  t(key: string, params?: Readonly<Record<string, string | number>>): string {
    return this.localization.t(key, params);
  }

  /** A failure in the user's words, never an engine's text. */
  failure(error: unknown): string {
    return failureText(error, (key) => this.t(key));
  }

  /** An element whose text is the key's text, rewritten on a language change. */
  keyed<K extends keyof HTMLElementTagNameMap>(tag: K, key: string, className?: string): HTMLElementTagNameMap[K] {
    const node = this.element(tag, className);
    node.dataset.i18n = key;
    node.textContent = this.t(key);
    return node;
  }

  element<K extends keyof HTMLElementTagNameMap>(tag: K, className?: string): HTMLElementTagNameMap[K] {
    const node = this.doc.createElement(tag);
    if (className) node.className = className;
    return node;
  }

  /** `header.<prefix>-header` with the heading block and the provider lines. */
  header(prefix: string, titleKey: string, subtitleKey: string, titleId: string): ProviderLines {
    const header = this.element('header', `${prefix}-header`);
    const heading = this.element('div');
    const title = this.keyed('h2', titleKey);
    title.id = titleId;
    heading.append(title, this.keyed('p', subtitleKey, `${prefix}-subtitle`));
    const provider = this.element('div', `${prefix}-provider`);
    const primary = this.element('p', `${prefix}-provider-primary`);
    const detail = this.element('p', `${prefix}-provider-detail`);
    const updated = this.element('time', `${prefix}-provider-updated`);
    provider.append(primary, detail, updated);
    header.append(heading, provider);
    return { header, primary, detail, updated };
  }

  /** A link to a page of the IMO's website, in a new window without opener or referrer. */
  websiteLink(path: string, key: string, className: string): HTMLAnchorElement {
    const link = this.keyed('a', key, className);
    link.href = `${IMO_WEBSITE_BASE_URL}${path}`;
    link.target = '_blank';
    link.rel = 'noopener noreferrer';
    return link;
  }

  /** "Uppfært 14:05" in the machine's zone, with the instant as the machine-readable value. */
  setUpdated(line: HTMLTimeElement, instant: Date | null): void {
    if (instant === null || !Number.isFinite(instant.getTime())) {
      line.textContent = '';
      line.removeAttribute('datetime');
      return;
    }
    line.dateTime = instant.toISOString();
    line.textContent = `${this.t('common.updated')} ${formatClockTime(instant, this.localization.language)}`;
  }

  get language(): LocalizationStore['language'] {
    return this.localization.language;
  }

  translate(root: HTMLElement): void {
    this.localization.applyTranslations(root);
  }
}
