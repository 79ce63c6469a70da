// The northern-lights card: score, outlook, four metrics and the coming
// night's chart. Built once; each state rewrites its texts. Service values
// are inserted as text only.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { failureText } from '../../core/i18n';
import { buildProviderStatus } from '../../core/status/provider-status';
import { clockText, MISSING, oneDecimal, percent } from './aurora-format';
import { buildTimelinePoint } from './aurora-timeline-chart';
import type { AuroraSnapshot } from './aurora-types';

export type AuroraPanelStatus = 'hidden' | 'loading' | 'ready' | 'error';

const METRICS = ['kp', 'bestTime', 'cloudCover', 'darkness'] as const;
type Metric = (typeof METRICS)[number];
const METRIC_LABELS: Record<Metric, string | null> = {
  kp: null,
  bestTime: 'aurora.metric.bestTime',
  cloudCover: 'aurora.metric.cloudCover',
  darkness: 'aurora.metric.darkness',
};

export class AuroraPanel {
  readonly element: HTMLElement;
  private readonly primaryLine: HTMLParagraphElement;
  private readonly detailLine: HTMLParagraphElement;
  private readonly updatedLine: HTMLTimeElement;
  private readonly scoreValue: HTMLElement;
  private readonly outlookLine: HTMLParagraphElement;
  private readonly scoreFill: HTMLSpanElement;
  private readonly metricValues = new Map<Metric, HTMLElement>();
  private readonly timeline: HTMLDivElement;
  private readonly localization: LocalizationStore;
  private status: AuroraPanelStatus = 'hidden';
  private last: { snapshot: AuroraSnapshot; usedFallback: boolean } | null = null;
  private errorMessage = '';

  constructor(private readonly doc: Document = document, localization: LocalizationStore = sharedLocalization) {
    this.localization = localization;
    const panel = this.node('section', 'aurora-panel');
    panel.id = 'aurora-panel';
    panel.hidden = true;
    panel.setAttribute('aria-labelledby', 'aurora-title');

    const header = this.node('header', 'aurora-header');
    const title = this.keyed(doc.createElement('h2'), 'aurora.title');
    title.id = 'aurora-title';
    const subtitle = this.keyed(this.node('p', 'aurora-subtitle'), 'aurora.subtitle');
    const provider = this.node('div', 'aurora-provider');
    this.primaryLine = this.node('p', 'aurora-provider-primary');
    this.detailLine = this.node('p', 'aurora-provider-detail');
    this.updatedLine = this.node('time', 'aurora-provider-updated');
    provider.append(this.primaryLine, this.detailLine, this.updatedLine);
    header.append(title, subtitle, provider);

    const scoreCard = this.node('div', 'aurora-score-card');
    const label = this.node('span', 'aurora-score-label');
    label.textContent = 'Aurora Score';
    const row = this.node('div', 'aurora-score-row');
    this.scoreValue = this.node('strong', 'aurora-score-value');
    const suffix = this.node('span', 'aurora-score-suffix');
    suffix.textContent = '/100';
    row.append(this.scoreValue, suffix);
    this.outlookLine = this.node('p', 'aurora-outlook');
    const track = this.node('div', 'aurora-score-track');
    track.setAttribute('aria-hidden', 'true');
    this.scoreFill = this.node('span', 'aurora-score-fill');
    track.append(this.scoreFill);
    scoreCard.append(label, row, this.outlookLine, track);

    const metrics = this.node('div', 'aurora-metrics');
    for (const metric of METRICS) {
      const article = this.node('article', 'aurora-metric');
      article.dataset.metric = metric;
      const name = this.node('span', 'aurora-metric-label');
      const key = METRIC_LABELS[metric];
      if (key) this.keyed(name, key);
      else name.textContent = 'KP';
      const value = doc.createElement('strong');
      value.textContent = MISSING;
      this.metricValues.set(metric, value);
      article.append(name, value);
      metrics.append(article);
    }

    const section = this.node('section', 'aurora-timeline-section');
    const timelineHeader = this.node('div', 'aurora-timeline-header');
    timelineHeader.append(this.keyed(doc.createElement('h3'), 'aurora.timeline.title'), this.keyed(doc.createElement('span'), 'aurora.timeline.hint'));
    this.timeline = this.node('div', 'aurora-timeline');
    this.timeline.dataset.i18nAriaLabel = 'aurora.timeline.aria';
    this.timeline.setAttribute('aria-label', this.t('aurora.timeline.aria'));
    this.timeline.setAttribute('role', 'group');
    this.timeline.tabIndex = 0;
    section.append(timelineHeader, this.timeline);

    panel.append(header, scoreCard, metrics, section);
    this.element = panel;
  }

  getStatus(): AuroraPanelStatus {
    return this.status;
  }

  setLoading(): void {
    this.status = 'loading';
    this.show('loading');
    this.primaryLine.textContent = this.t('aurora.loading');
    this.clearDetail();
  }

  render(snapshot: AuroraSnapshot, usedFallback: boolean): void {
    this.status = 'ready';
    this.last = { snapshot, usedFallback };
    this.show('ready');
    const language = this.localization.language;
    const fallback = usedFallback || snapshot.providerId.includes('deterministic');
    const status = buildProviderStatus({ source: 'aurora', providerId: snapshot.providerId, usedFallback: fallback, updatedAt: snapshot.generatedAt });
    const data = this.element.dataset;
    data.provider = snapshot.providerId;
    data.providerQuality = status.quality;
    data.providerHealthy = String(status.healthy);
    data.fallback = String(fallback);
    if (snapshot.score === null) delete data.score;
    else data.score = String(snapshot.score);
    data.timelinePoints = String(snapshot.timeline.length);

    this.primaryLine.textContent = fallback ? this.t('common.fallbackData') : status.primaryLabel;
    this.detailLine.textContent = this.t(fallback ? 'common.liveProviderUnavailable' : 'aurora.provider.detail');
    this.updatedLine.dateTime = snapshot.generatedAt.toISOString();
    this.updatedLine.textContent = `${this.t('common.updated')} ${clockText(snapshot.generatedAt, language)}`;

    const score = snapshot.score;
    this.scoreValue.textContent = score === null ? MISSING : String(Math.round(score));
    this.outlookLine.textContent = this.t(snapshot.outlook ? `aurora.outlook.${snapshot.outlook}` : 'aurora.outlook.unavailable');
    this.scoreFill.style.width = `${score === null ? 0 : Math.min(100, Math.max(0, score))}%`;

    this.metricValues.get('kp')!.textContent = oneDecimal(snapshot.kpIndex, language);
    this.metricValues.get('bestTime')!.textContent = snapshot.bestWindow ?? MISSING;
    this.metricValues.get('cloudCover')!.textContent = percent(snapshot.cloudCover);
    this.metricValues.get('darkness')!.textContent = percent(snapshot.darkness === null ? null : 100 * snapshot.darkness);

    const texts = { language, clouds: this.t('aurora.timeline.clouds') };
    if (snapshot.timeline.length > 0) {
      this.timeline.replaceChildren(...snapshot.timeline.map((point) => buildTimelinePoint(this.doc, point, texts)));
    } else {
      const empty = this.node('p', 'aurora-timeline-empty');
      empty.textContent = this.t('aurora.timeline.empty');
      this.timeline.replaceChildren(empty);
    }
  }

  setError(message: string): void {
    this.status = 'error';
    this.errorMessage = message;
    this.show('error');
    // In the user's words; the engine's own text stays in the scene's last-error attribute.
    this.primaryLine.textContent = `${this.t('aurora.errorPrefix')}: ${failureText(message, (key) => this.t(key))}`;
    this.clearDetail();
    // Without its time an earlier score would read as current.
    this.last = null;
    delete this.element.dataset.score;
    this.element.dataset.timelinePoints = '0';
    this.scoreValue.textContent = MISSING;
    this.outlookLine.textContent = '';
    this.scoreFill.style.width = '0%';
    for (const value of this.metricValues.values()) value.textContent = MISSING;
    this.timeline.replaceChildren();
  }

  /** Language change: the current state again in the current texts. */
  refresh(): void {
    this.localization.applyTranslations(this.element);
    if (this.status === 'loading') this.setLoading();
    else if (this.status === 'ready' && this.last) this.render(this.last.snapshot, this.last.usedFallback);
    else if (this.status === 'error') this.setError(this.errorMessage);
  }

  private show(status: Exclude<AuroraPanelStatus, 'hidden'>): void {
    this.element.hidden = false;
    this.element.dataset.status = status;
  }

  private clearDetail(): void {
    this.detailLine.textContent = '';
    this.updatedLine.textContent = '';
    this.updatedLine.removeAttribute('datetime');
  }

  private t(key: string): string {
    return this.localization.t(key);
  }

  private node<K extends keyof HTMLElementTagNameMap>(tag: K, className: string): HTMLElementTagNameMap[K] {
    const node = this.doc.createElement(tag);
    node.className = className;
    return node;
  }

  private keyed<T extends HTMLElement>(node: T, key: string): T {
    node.dataset.i18n = key;
    node.textContent = this.t(key);
    return node;
  }
}
