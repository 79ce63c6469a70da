// The volcano card: the highest alert level, the system that has it, a
// summary line and up to four systems above green (or unread). Built once;
// each state rewrites its texts.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { errorText } from '../../core/helpers';
import { HazardCardKit } from '../shared/hazard-card';
import {
  DEFAULT_LEVEL_LABELS,
  VOLCANO_LIST_LIMIT,
  VOLCANO_TIMEOUT_MESSAGE,
  type VolcanoSnapshot,
  type VolcanoStatus,
} from './volcano-types';

export type VolcanoPanelStatus = 'hidden' | 'loading' | 'ready' | 'error';

export interface VolcanoPanelOptions {
  localization?: LocalizationStore;
}

export class VolcanoPanel {
  readonly element: HTMLElement;
  private readonly kit: HazardCardKit;
  private readonly primary: HTMLParagraphElement;
  private readonly detail: HTMLParagraphElement;
  private readonly updated: HTMLTimeElement;
  private readonly level: HTMLElement;
  private readonly name: HTMLElement;
  private readonly summary: HTMLParagraphElement;
  private readonly list: HTMLUListElement;
  private status: VolcanoPanelStatus = 'hidden';
  private snapshot: VolcanoSnapshot | null = null;
  private error: unknown = null;

  constructor(doc: Document = document, options: VolcanoPanelOptions = {}) {
    this.kit = new HazardCardKit(doc, options.localization ?? sharedLocalization);
    const kit = this.kit;
    const panel = kit.element('section', 'volcano-panel');
    panel.id = 'volcano-panel';
    panel.hidden = true;
    panel.setAttribute('aria-labelledby', 'volcano-title');
    const lines = kit.header('volcano', 'volcano.title', 'volcano.subtitle', 'volcano-title');
    this.primary = lines.primary;
    this.detail = lines.detail;
    this.updated = lines.updated;

    const metrics = kit.element('div', 'volcano-metrics');
    const levelBox = kit.element('div', 'volcano-metric');
    this.level = kit.element('strong', 'volcano-level');
    levelBox.append(kit.keyed('span', 'volcano.metric.alertLevel'), this.level);
    const systemBox = kit.element('div', 'volcano-metric');
    this.name = kit.element('strong', 'volcano-name');
    systemBox.append(kit.keyed('span', 'volcano.metric.system'), this.name);
    metrics.append(levelBox, systemBox);

    this.summary = kit.element('p', 'volcano-summary');
    this.list = kit.element('ul', 'volcano-active');
    this.list.hidden = true;
    panel.append(
      lines.header,
      metrics,
      this.summary,
      this.list,
      kit.websiteLink('/skjalftar-og-eldgos/eldgos/', 'volcano.link', 'volcano-link'),
    );
    this.element = panel;
    this.level.textContent = '—';
    this.name.textContent = '—';
  }

  getStatus(): VolcanoPanelStatus {
    return this.status;
  }

  setLoading(): void {
    this.status = 'loading';
    this.show('loading');
    this.primary.textContent = this.kit.t('volcano.loading');
    this.detail.textContent = 'Veðurstofa Íslands';
    this.kit.setUpdated(this.updated, null);
  }

  render(snapshot: VolcanoSnapshot): void {
    this.status = 'ready';
    this.snapshot = snapshot;
    this.show('ready');
    const data = this.element.dataset;
    data.provider = snapshot.providerId;
    data.level = snapshot.highestLevel;
    data.activeCount = String(snapshot.active.length);
    this.primary.textContent = 'Veðurstofa Íslands';
    this.detail.textContent = this.kit.t('volcano.provider.detail');
    this.kit.setUpdated(this.updated, snapshot.generatedAt);

    const primary = snapshot.primary;
    this.level.textContent = primary ? this.levelLabel(primary) : this.kit.t('volcano.value.unknown');
    this.level.dataset.level = primary?.level ?? 'unknown';
    this.name.textContent = primary?.name ?? '—';
    this.summary.textContent = this.summaryLine(snapshot);
    this.list.replaceChildren(...snapshot.listed.slice(0, VOLCANO_LIST_LIMIT).map((system) => this.item(system)));
    this.list.hidden = this.list.childElementCount === 0;
  }

  /** The failure in the user's words; the service's own time-out has its own sentence. */
  setError(error: unknown): void {
    this.status = 'error';
    this.snapshot = null;
    this.error = error;
    this.show('error');
    this.element.dataset.level = 'unknown';
    this.element.dataset.activeCount = '';
    this.primary.textContent = this.kit.t('volcano.error.providerUnavailable');
    this.detail.textContent = errorText(error) === VOLCANO_TIMEOUT_MESSAGE ? this.kit.t('volcano.error.timeout') : this.kit.failure(error);
    this.kit.setUpdated(this.updated, null);
    this.level.textContent = this.kit.t('volcano.value.unknown');
    this.level.dataset.level = 'unknown';
    this.name.textContent = '—';
    this.summary.textContent = this.kit.t('volcano.error.retry');
    this.list.replaceChildren();
    this.list.hidden = true;
  }

  refresh(): void {
    this.kit.translate(this.element);
    if (this.status === 'loading') this.setLoading();
    else if (this.status === 'ready' && this.snapshot) this.render(this.snapshot);
    else if (this.status === 'error') this.setError(this.error);
  }

  private show(status: Exclude<VolcanoPanelStatus, 'hidden'>): void {
    this.element.hidden = false;
    this.element.dataset.status = status;
  }

  /** The service's own label, unless it is the default Icelandic one, which is shown in the chosen language. */
  private levelLabel(system: VolcanoStatus): string {
    return system.levelLabel === DEFAULT_LEVEL_LABELS[system.level] ? this.kit.t(`volcano.level.${system.level}`) : system.levelLabel;
  }

  private summaryLine(snapshot: VolcanoSnapshot): string {
    // An unread level must never end in "none above green".
    const description = snapshot.primary?.description ?? null;
    if (snapshot.unknownCount > 0) {
      const unreadable = this.kit.t('volcano.summary.unreadable', { count: snapshot.unknownCount, total: snapshot.total });
      return description !== null && snapshot.active.length > 0 ? `${description} ${unreadable}` : unreadable;
    }
    if (description !== null) return description;
    if (snapshot.total > 0 && snapshot.active.length === 0) return this.kit.t('volcano.summary.noneAboveGreen');
    return this.kit.t(`volcano.activity.${snapshot.highestLevel}`);
  }

  private item(system: VolcanoStatus): HTMLLIElement {
    const item = this.kit.element('li');
    item.dataset.level = system.level;
    const name = this.kit.element('strong');
    name.textContent = system.name;
    const label = this.kit.element('span');
    label.textContent = this.levelLabel(system);
    item.append(name, label);
    return item;
  }
}
