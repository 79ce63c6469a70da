// The weather-warnings card. Built once; each state rewrites its texts. The
// landslide and avalanche sections are appended below the body by their own
// controllers.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { buildProviderStatus } from '../../core/status/provider-status';
import { formatClockTime } from '../../core/time';
import {
  countsText, descriptionText, levelText, MAP_BUTTON_TEXTS, periodText, titleText, type WarningMapProblem,
} from './weather-alert-texts';
import { ALL_ICELAND, CAP_ALERTS_PROVIDER_ID, NO_WARNINGS_TITLE, type WeatherAlertSnapshot } from './weather-alert-types';

export type WeatherAlertPanelStatus = 'hidden' | 'loading' | 'ready' | 'error';

function child<K extends keyof HTMLElementTagNameMap>(doc: Document, tag: K, className: string): HTMLElementTagNameMap[K] {
  const element = doc.createElement(tag);
  if (className) element.className = className;
  return element;
}

export class WeatherAlertPanel {
  readonly element: HTMLElement;
  private readonly title: HTMLHeadingElement;
  private readonly subtitle: HTMLParagraphElement;
  private readonly location: HTMLParagraphElement;
  private readonly primary: HTMLParagraphElement;
  private readonly detail: HTMLParagraphElement;
  private readonly updated: HTMLTimeElement;
  private readonly level: HTMLElement;
  private readonly heading: HTMLHeadingElement;
  private readonly counts: HTMLParagraphElement;
  private readonly description: HTMLParagraphElement;
  private readonly period: HTMLParagraphElement;
  private readonly mapButton: HTMLButtonElement;
  private readonly mapFeedback: HTMLParagraphElement;
  private readonly localization: LocalizationStore;
  private status: WeatherAlertPanelStatus = 'hidden';
  private snapshot: WeatherAlertSnapshot | null = null;
  private usedFallback = false;
  private errorMessage = '';
  private busy = false;
  private problem: WarningMapProblem | null = null;

  constructor(doc: Document = document, localization: LocalizationStore = sharedLocalization) {
    this.localization = localization;
    const card = child(doc, 'section', 'weather-alert-panel');
    card.id = 'warnings-panel';
    card.hidden = true;
    card.setAttribute('aria-labelledby', 'weather-alert-heading');

    const header = child(doc, 'header', 'weather-alert-header');
    const intro = doc.createElement('div');
    this.title = doc.createElement('h2');
    this.title.id = 'weather-alert-heading';
    this.subtitle = child(doc, 'p', 'weather-alert-subtitle');
    this.location = child(doc, 'p', 'weather-alert-location');
    intro.append(this.title, this.subtitle, this.location);
    const provider = child(doc, 'div', 'weather-alert-provider');
    this.primary = child(doc, 'p', 'weather-alert-provider-primary');
    this.detail = child(doc, 'p', 'weather-alert-provider-detail');
    this.updated = child(doc, 'time', 'weather-alert-provider-updated');
    provider.append(this.primary, this.detail, this.updated);
    header.append(intro, provider);

    const body = child(doc, 'div', 'weather-alert-body');
    this.level = child(doc, 'strong', 'weather-alert-level');
    this.heading = child(doc, 'h3', 'weather-alert-title');
    this.counts = child(doc, 'p', 'weather-alert-counts');
    this.description = child(doc, 'p', 'weather-alert-description');
    this.period = child(doc, 'p', 'weather-alert-period');
    this.mapButton = child(doc, 'button', 'weather-alert-map-button');
    this.mapButton.type = 'button';
    this.mapFeedback = child(doc, 'p', 'weather-alert-map-feedback');
    this.mapFeedback.setAttribute('role', 'status');
    body.append(this.level, this.heading, this.counts, this.description, this.period, this.mapButton, this.mapFeedback);
    card.append(header, body);
    this.element = card;
    this.draw();
  }

  getStatus(): WeatherAlertPanelStatus {
    return this.status;
  }

  getMapTrigger(): HTMLButtonElement {
    return this.mapButton;
  }

  setLoading(): void {
    this.status = 'loading';
    this.busy = false;
    this.problem = null;
    this.draw();
  }

  render(snapshot: WeatherAlertSnapshot, usedFallback: boolean): void {
    this.status = 'ready';
    this.snapshot = snapshot;
    this.usedFallback = usedFallback;
    this.draw();
  }

  setError(message: string): void {
    this.status = 'error';
    this.errorMessage = message;
    this.busy = false;
    this.problem = null;
    this.draw();
  }

  setMapBusy(flag: boolean): void {
    this.busy = flag;
    this.drawMap();
  }

  setMapProblem(problem: WarningMapProblem | null): void {
    this.problem = problem;
    this.drawMap();
  }

  /** Draws the current state again in the current language. */
  refresh(): void {
    this.draw();
  }

  private draw(): void {
    const t = (key: string) => this.localization.t(key);
    const card = this.element;
    card.hidden = this.status === 'hidden';
    card.dataset.status = this.status;
    this.title.textContent = t('weatherAlerts.title');
    this.subtitle.textContent = t('weatherAlerts.subtitle');
    const snapshot = this.status === 'ready' ? this.snapshot : null;
    const locationName = snapshot && snapshot.locationName !== ALL_ICELAND ? snapshot.locationName : t('weatherAlerts.allIceland');
    this.location.textContent = locationName;
    if (snapshot) this.drawSnapshot(snapshot);
    else this.drawPending();
    this.drawMap();
  }

  private drawPending(): void {
    const t = (key: string) => this.localization.t(key);
    const card = this.element;
    for (const key of ['provider', 'providerQuality', 'providerHealthy', 'fallback']) delete card.dataset[key];
    this.counts.hidden = true;
    this.counts.textContent = '';
    this.updated.textContent = '';
    this.updated.removeAttribute('datetime');
    this.period.textContent = '';
    if (this.status === 'error') {
      // Could not check: never the no-warnings card and never green.
      card.dataset.level = 'unknown';
      this.primary.textContent = `${t('weatherAlerts.errorPrefix')}: ${this.errorMessage}`;
      this.detail.textContent = '';
      this.level.textContent = t('weatherAlerts.level.unverified');
      this.heading.textContent = t('weatherAlerts.unverified.title');
      this.description.textContent = t('weatherAlerts.unverified.description');
    } else {
      delete card.dataset.level;
      this.primary.textContent = t('weatherAlerts.loading');
      this.detail.textContent = 'Veðurstofa Íslands';
      this.level.textContent = '';
      this.heading.textContent = '';
      this.description.textContent = '';
    }
  }

  private drawSnapshot(snapshot: WeatherAlertSnapshot): void {
    const t = (key: string) => this.localization.t(key);
    const card = this.element;
    const status = buildProviderStatus({
      source: 'weather-alerts', providerId: snapshot.providerId, usedFallback: this.usedFallback, updatedAt: snapshot.generatedAt,
    });
    Object.assign(card.dataset, {
      provider: snapshot.providerId,
      providerQuality: status.quality,
      providerHealthy: String(status.healthy),
      fallback: String(this.usedFallback),
      level: snapshot.level,
    });
    const fallback = this.usedFallback || snapshot.providerId.includes('deterministic');
    this.primary.textContent = fallback ? t('common.fallbackData') : 'Veðurstofa Íslands';
    this.detail.textContent = fallback ? t('common.liveProviderUnavailable') : t('weatherAlerts.provider.capDetail');
    this.updated.dateTime = snapshot.generatedAt.toISOString();
    this.updated.textContent = `${t('common.updated')} ${formatClockTime(snapshot.generatedAt, this.localization.language)}`;
    this.level.textContent = levelText(snapshot, this.localization);
    this.heading.textContent = titleText(snapshot, this.localization);
    const counts = countsText(snapshot.warningCounts, this.localization);
    this.counts.hidden = counts === null;
    this.counts.textContent = counts ?? '';
    this.description.textContent = descriptionText(snapshot, this.localization, this.localization.language);
    this.period.textContent = periodText(snapshot, this.localization, this.localization.language);
  }

  private mapOffered(): boolean {
    const snapshot = this.snapshot;
    return this.status === 'ready' && snapshot !== null && !this.usedFallback
      && snapshot.providerId === CAP_ALERTS_PROVIDER_ID && snapshot.title !== NO_WARNINGS_TITLE;
  }

  private drawMap(): void {
    const texts = MAP_BUTTON_TEXTS[this.localization.language];
    const offered = this.mapOffered();
    this.mapButton.hidden = !offered;
    this.mapButton.disabled = !offered || this.busy;
    this.mapButton.textContent = this.busy ? texts.busy : texts.button;
    this.mapButton.setAttribute('aria-busy', String(this.busy));
    this.mapFeedback.hidden = !offered || this.problem === null;
    this.mapFeedback.textContent = offered && this.problem ? texts[this.problem] : '';
  }
}
