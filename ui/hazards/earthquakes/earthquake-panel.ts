// The earthquake card: count and largest magnitude of the last 24 hours, an
// activity level, where the largest was, the five newest counted events and
// the map button. Built once; each state rewrites its texts.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { formatClockTime } from '../../core/time';
import { errorText } from '../../core/helpers';
import { HazardCardKit } from '../shared/hazard-card';
import { magnitudeText, thresholdText } from './earthquake-format';
import { EARTHQUAKE_PROVIDER_ID, EARTHQUAKE_TIMEOUT_MESSAGE, type EarthquakeEvent, type EarthquakeSnapshot } from './earthquake-types';

export type EarthquakePanelStatus = 'hidden' | 'loading' | 'ready' | 'error';

export interface EarthquakePanelOptions {
  localization?: LocalizationStore;
  /** The magnitude from which events are counted, for the count label before the first answer. */
  countThreshold?: () => number;
}

export class EarthquakePanel {
  readonly element: HTMLElement;
  readonly mapButton: HTMLButtonElement;
  private readonly kit: HazardCardKit;
  private readonly countThreshold: () => number;
  private readonly primary: HTMLParagraphElement;
  private readonly detail: HTMLParagraphElement;
  private readonly updated: HTMLTimeElement;
  private readonly countLabel: HTMLSpanElement;
  private readonly count: HTMLElement;
  private readonly largest: HTMLElement;
  private readonly level: HTMLSpanElement;
  private readonly region: HTMLParagraphElement;
  private readonly recent: HTMLUListElement;
  private status: EarthquakePanelStatus = 'hidden';
  private snapshot: EarthquakeSnapshot | null = null;
  private error: unknown = null;

  constructor(doc: Document = document, options: EarthquakePanelOptions = {}) {
    this.kit = new HazardCardKit(doc, options.localization ?? sharedLocalization);
    this.countThreshold = options.countThreshold ?? (() => 0);
    const kit = this.kit;
    const panel = kit.element('section', 'earth-panel');
    panel.id = 'earth-panel';
    panel.hidden = true;
    panel.setAttribute('aria-labelledby', 'earth-title');
    const lines = kit.header('earth', 'earth.title', 'earth.subtitle', 'earth-title');
    this.primary = lines.primary;
    this.detail = lines.detail;
    this.updated = lines.updated;

    const metrics = kit.element('div', 'earthquake-metrics');
    const countBox = kit.element('div', 'earthquake-metric');
    this.countLabel = kit.element('span');
    this.count = kit.element('strong', 'earthquake-count');
    countBox.append(this.countLabel, this.count);
    const largestBox = kit.element('div', 'earthquake-metric');
    this.largest = kit.element('strong', 'earthquake-largest');
    largestBox.append(kit.keyed('span', 'earth.metric.largest'), this.largest);
    metrics.append(countBox, largestBox);

    const summary = kit.element('div', 'earthquake-summary');
    this.level = kit.element('span', 'earthquake-level');
    this.region = kit.element('p', 'earthquake-region');
    summary.append(this.level, this.region);

    this.recent = kit.element('ul', 'earthquake-recent');
    this.recent.hidden = true;

    const actions = kit.element('div', 'earthquake-actions');
    this.mapButton = kit.keyed('button', 'earth.showMap', 'earthquake-map-button');
    this.mapButton.type = 'button';
    this.mapButton.disabled = true;
    actions.append(this.mapButton, kit.websiteLink('/skjalftar-og-eldgos/jardskjalftar', 'earth.link', 'earthquake-link'));

    panel.append(lines.header, metrics, summary, this.recent, actions);
    this.element = panel;
    this.count.textContent = '—';
    this.largest.textContent = '—';
    this.writeCountLabel(this.countThreshold());
  }

  getStatus(): EarthquakePanelStatus {
    return this.status;
  }

  setLoading(): void {
    this.status = 'loading';
    this.show('loading');
    this.primary.textContent = this.kit.t('earth.loading');
    this.detail.textContent = 'Veðurstofa Íslands';
    this.kit.setUpdated(this.updated, null);
    this.mapButton.disabled = true;
  }

  render(snapshot: EarthquakeSnapshot): void {
    this.status = 'ready';
    this.snapshot = snapshot;
    this.show('ready');
    const language = this.kit.language;
    const data = this.element.dataset;
    data.provider = snapshot.providerId;
    data.providerQuality = 'primary';
    data.providerHealthy = 'true';
    data.level = snapshot.level;
    data.count = String(snapshot.count);
    data.largestMagnitude = snapshot.largestMagnitude === null ? '' : String(snapshot.largestMagnitude);

    this.primary.textContent = 'Veðurstofa Íslands';
    this.detail.textContent = this.kit.t('earth.provider.detail');
    this.kit.setUpdated(this.updated, snapshot.generatedAt);
    this.writeCountLabel(snapshot.countThreshold);
    this.count.textContent = String(snapshot.count);
    this.largest.textContent = snapshot.largestMagnitude === null ? '—' : magnitudeText(snapshot.largestMagnitude, language);
    this.level.textContent = this.kit.t(`earth.level.${snapshot.level}`);
    this.region.textContent = this.regionLine(snapshot);
    this.recent.replaceChildren(...snapshot.recent.map((event) => this.recentItem(event)));
    this.recent.hidden = snapshot.recent.length === 0;
    this.mapButton.disabled = false;
  }

  /** The failure in the user's words; the service's own time-out has its own sentence. */
  setError(error: unknown): void {
    this.status = 'error';
    this.snapshot = null;
    this.error = error;
    this.show('error');
    const data = this.element.dataset;
    data.provider = EARTHQUAKE_PROVIDER_ID;
    data.providerHealthy = 'false';
    // What the service would have said is unknown: the pill must not keep a calm colour.
    data.level = 'unknown';
    data.count = '';
    data.largestMagnitude = '';
    this.primary.textContent = this.kit.t('earth.error.providerUnavailable');
    this.detail.textContent = errorText(error) === EARTHQUAKE_TIMEOUT_MESSAGE ? this.kit.t('earth.error.timeout') : this.kit.failure(error);
    this.kit.setUpdated(this.updated, null);
    this.count.textContent = '—';
    this.largest.textContent = '—';
    this.level.textContent = this.kit.t('earth.error.unknownStatus');
    this.region.textContent = this.kit.t('earth.error.retry');
    this.recent.replaceChildren();
    this.recent.hidden = true;
    this.mapButton.disabled = true;
  }

  /** Rewrites every text in the current language. */
  refresh(): void {
    this.kit.translate(this.element);
    if (this.status === 'loading') this.setLoading();
    else if (this.status === 'ready' && this.snapshot) this.render(this.snapshot);
    else if (this.status === 'error') this.setError(this.error);
    else this.writeCountLabel(this.countThreshold());
  }

  private show(status: Exclude<EarthquakePanelStatus, 'hidden'>): void {
    this.element.hidden = false;
    this.element.dataset.status = status;
  }

  private writeCountLabel(threshold: number): void {
    // Inside the window only M ≥ 1.0 is counted while the map draws every event: the label says so.
    this.countLabel.textContent =
      threshold > 0
        ? this.kit.t('earth.metric.countAtLeast', { magnitude: thresholdText(threshold, this.kit.language) })
        : this.kit.t('earth.metric.count');
  }

  private regionLine(snapshot: EarthquakeSnapshot): string {
    if (snapshot.largestRegion !== null) return `${this.kit.t('earth.summary.largestPrefix')} ${snapshot.largestRegion}`;
    if (snapshot.count > 0) return this.kit.t('earth.summary.locationUnknown');
    if (snapshot.events.length === 0) return this.kit.t('earth.summary.none24h');
    return this.kit.t('earth.summary.noneAtLeast', {
      magnitude: thresholdText(snapshot.countThreshold, this.kit.language),
      smaller: snapshot.events.length,
    });
  }

  private recentItem(event: EarthquakeEvent): HTMLLIElement {
    const item = this.kit.element('li');
    const magnitude = this.kit.element('strong');
    magnitude.textContent = magnitudeText(event.magnitude, this.kit.language);
    const region = this.kit.element('span');
    region.textContent = event.region ?? this.kit.t('earth.region.unknown');
    const time = this.kit.element('time');
    time.dateTime = event.occurredAt.toISOString();
    time.textContent = formatClockTime(event.occurredAt, this.kit.language);
    item.append(magnitude, region, time);
    return item;
  }
}
