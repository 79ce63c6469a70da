// The card's two judgement blocks, built once: the official road status of the
// station's section, and the travel assessment.

import type { LocalizationStore } from '../../core/i18n/localization-store';
import { formatUtcTime, REASON_KEYS } from './panel-texts';
import type { RoadStatusSegment } from './road-status-segment';
import type { TravelSafetyAssessment } from './travel-safety';

function element<K extends keyof HTMLElementTagNameMap>(doc: Document, tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
  const node = doc.createElement(tag);
  node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

export class RoadStatusBlock {
  readonly element: HTMLElement;
  private readonly title: HTMLElement;
  private readonly label: HTMLElement;
  private readonly detail: HTMLElement;
  private readonly recorded: HTMLTimeElement;

  constructor(doc: Document) {
    this.element = element(doc, 'section', 'vegagerdin-road-status');
    this.title = element(doc, 'span', 'vegagerdin-block-title');
    this.label = element(doc, 'strong', 'vegagerdin-road-status-label');
    this.detail = element(doc, 'p', 'vegagerdin-road-status-detail');
    this.recorded = element(doc, 'time', 'vegagerdin-road-status-recorded');
    this.element.append(this.title, this.label, this.detail, this.recorded);
  }

  /** Always shown; without a matched segment it says the status is unknown. Returns the level shown. */
  show(segment: RoadStatusSegment | null, t: LocalizationStore): string {
    const language = t.getLanguage();
    const level = segment?.level ?? 'unknown';
    this.element.setAttribute('aria-label', t.t('vegagerdin.roadStatus.aria'));
    this.element.dataset.level = level;
    this.title.textContent = t.t('vegagerdin.roadStatus.title');
    const text = segment ? (language === 'en' && segment.conditionTextEn ? segment.conditionTextEn : segment.conditionText) : null;
    this.label.textContent = text ?? t.t('vegagerdin.roadStatus.unknown');
    this.detail.textContent = segment?.fullName ?? t.t('vegagerdin.roadStatus.noMatch');
    // The status is as old as its last recording; say when that was.
    const at = segment?.recordedAt ?? null;
    if (at && Number.isFinite(at.getTime())) {
      this.recorded.dateTime = at.toISOString();
      this.recorded.textContent = `${t.t('vegagerdin.roadStatus.recorded')} ${formatUtcTime(at, language)} UTC`;
      this.recorded.hidden = false;
    } else {
      this.recorded.removeAttribute('datetime');
      this.recorded.textContent = '';
      this.recorded.hidden = true;
    }
    return level;
  }
}

export class SafetyBlock {
  readonly element: HTMLElement;
  private readonly title: HTMLElement;
  private readonly label: HTMLElement;
  private readonly reasons: HTMLUListElement;

  constructor(private readonly doc: Document) {
    this.element = element(doc, 'section', 'vegagerdin-safety');
    this.title = element(doc, 'span', 'vegagerdin-block-title');
    this.label = element(doc, 'strong', 'vegagerdin-safety-label');
    this.reasons = element(doc, 'ul', 'vegagerdin-safety-reasons');
    this.element.append(this.title, this.label, this.reasons);
    this.element.hidden = true;
  }

  show(assessment: TravelSafetyAssessment, t: LocalizationStore): void {
    this.element.hidden = false;
    this.element.setAttribute('aria-label', t.t('vegagerdin.safety.aria'));
    this.element.dataset.level = assessment.level;
    this.title.textContent = t.t('vegagerdin.safety.title');
    this.label.textContent = t.t(`vegagerdin.safety.${assessment.level}`);
    const reasons = assessment.reasons.length > 0 || assessment.level === 'good' ? assessment.reasons : ['insufficient-data' as const];
    this.reasons.replaceChildren(...reasons.map((reason) => element(this.doc, 'li', 'vegagerdin-safety-reason', t.t(REASON_KEYS[reason]))));
    this.reasons.hidden = reasons.length === 0;
  }

  clear(): void {
    this.element.hidden = true;
    delete this.element.dataset.level;
    this.label.textContent = '';
    this.reasons.replaceChildren();
  }
}
