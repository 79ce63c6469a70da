// The "Iceland today" card: four extremes, a further section of the day's
// extreme stations, and one station's latest observation on request.
import { localization } from '../../core/i18n';
import { formatClockTime } from '../../core/time';
import { units as sharedUnits, type UnitPreferences } from '../../core/units';
import type { Extreme, NationalSummaryResult } from './national-summary-types';
import { renderStationDetail } from './station-detail-view';
import { formatMetric, type MetricUnit } from './summary-format';

interface MetricEntry {
  metric: string;
  symbol: string;
  labelKey: string;
  unit: MetricUnit;
  decimals: number;
}

const MAIN: readonly (MetricEntry & { pick: 'warmest' | 'coldest' | 'windiest' | 'wettest' })[] = [
  { metric: 'warmest', pick: 'warmest', symbol: '🌡️', labelKey: 'nationalSummary.metric.warmest', unit: 'temperature', decimals: 0 },
  { metric: 'coldest', pick: 'coldest', symbol: '❄️', labelKey: 'nationalSummary.metric.coldest', unit: 'temperature', decimals: 0 },
  { metric: 'windiest', pick: 'windiest', symbol: '💨', labelKey: 'nationalSummary.metric.windiest', unit: 'wind', decimals: 1 },
  { metric: 'wettest', pick: 'wettest', symbol: '🌧️', labelKey: 'nationalSummary.metric.wettest', unit: 'precipitation', decimals: 1 },
];

const DETAIL: readonly (MetricEntry & { pick: 'strongestGust' | 'precipitationNow' | 'highestHumidity' | 'lowestWindChill' | 'largestTemperatureChange' })[] = [
  { metric: 'strongest-gust', pick: 'strongestGust', symbol: '💨', labelKey: 'nationalSummary.metric.strongestGust', unit: 'wind', decimals: 1 },
  { metric: 'precipitation-now', pick: 'precipitationNow', symbol: '🌧️', labelKey: 'nationalSummary.metric.precipitationNow', unit: 'precipitation', decimals: 1 },
  { metric: 'highest-humidity', pick: 'highestHumidity', symbol: '💧', labelKey: 'nationalSummary.metric.highestHumidity', unit: 'percent', decimals: 0 },
  { metric: 'lowest-wind-chill', pick: 'lowestWindChill', symbol: '🥶', labelKey: 'nationalSummary.metric.lowestWindChill', unit: 'temperature', decimals: 1 },
  { metric: 'largest-temperature-change', pick: 'largestTemperatureChange', symbol: '🌡️', labelKey: 'nationalSummary.metric.largestTemperatureChange', unit: 'temperature-change', decimals: 1 },
];

/** `live` false: a kept summary shown while its sources do not answer. */
type State = { kind: 'hidden' } | { kind: 'loading' } | { kind: 'ready'; result: NationalSummaryResult; live: boolean } | { kind: 'error'; message: string };

export class NationalSummaryPanel {
  readonly element: HTMLElement;
  private readonly provider: HTMLElement;
  private readonly updated: HTMLTimeElement;
  private readonly grid: HTMLElement;
  private readonly station: HTMLElement;
  private readonly toggle: HTMLButtonElement;
  private readonly more: HTMLElement;
  private state: State = { kind: 'hidden' };
  private selected: string | null = null;
  private expanded = false;

  constructor(private readonly doc: Document = document, private readonly units: UnitPreferences = sharedUnits) {
    const section = (this.element = this.make('section', 'national-summary-panel'));
    section.id = 'national-summary-panel';
    section.hidden = true;
    section.setAttribute('aria-labelledby', 'national-summary-title');
    const header = this.make('header', 'national-summary-header');
    const heading = this.make('div', 'national-summary-heading');
    const title = this.make('h2', '');
    title.id = 'national-summary-title';
    title.dataset.i18n = 'nationalSummary.title';
    const subtitle = this.make('p', 'national-summary-subtitle');
    subtitle.dataset.i18n = 'nationalSummary.subtitle';
    heading.append(title, subtitle);
    const meta = this.make('div', 'national-summary-meta');
    this.provider = this.make('p', 'national-summary-provider');
    this.updated = this.make('time', 'national-summary-updated');
    meta.append(this.provider, this.updated);
    header.append(heading, meta);
    this.grid = this.make('div', 'national-summary-grid');
    this.station = this.make('section', 'national-summary-station-detail');
    this.station.id = 'national-summary-station-detail';
    this.station.hidden = true;
    this.station.setAttribute('aria-live', 'polite');
    this.toggle = this.make('button', 'national-summary-more-toggle');
    this.toggle.type = 'button';
    this.toggle.hidden = true;
    this.toggle.setAttribute('aria-controls', 'national-summary-more');
    this.toggle.addEventListener('click', () => {
      this.expanded = !this.expanded;
      this.refresh();
    });
    this.more = this.make('section', 'national-summary-more');
    this.more.id = 'national-summary-more';
    this.more.hidden = true;
    section.append(header, this.grid, this.station, this.toggle, this.more);
    this.refresh();
  }

  setLoading(): void {
    this.state = { kind: 'loading' };
    this.selected = null;
    this.refresh();
  }

  render(result: NationalSummaryResult, live = true): void {
    this.state = { kind: 'ready', result, live };
    this.refresh();
  }

  setError(message: string): void {
    this.state = { kind: 'error', message };
    this.refresh();
  }

  /** Draws the card again from what it holds, in the current language and units. */
  refresh(): void {
    const t = (key: string, params?: Record<string, string>) => localization.t(key, params);
    const language = localization.language;
    const { state } = this;
    const title = this.element.querySelector('#national-summary-title');
    if (title) title.textContent = t('nationalSummary.title');
    const subtitle = this.element.querySelector('.national-summary-subtitle');
    if (subtitle) subtitle.textContent = t('nationalSummary.subtitle');
    this.element.hidden = state.kind === 'hidden';
    if (state.kind === 'hidden') return;
    this.element.dataset.status = state.kind;
    this.provider.removeAttribute('title');
    this.updated.textContent = '';
    this.updated.removeAttribute('datetime');
    if (state.kind !== 'ready') {
      this.provider.textContent = state.kind === 'loading' ? t('nationalSummary.loading') : `${t('nationalSummary.errorPrefix')}: ${state.message}`;
      this.grid.replaceChildren();
      this.toggle.hidden = true;
      this.more.hidden = true;
      this.more.replaceChildren();
      renderStationDetail(this.station, null, { t, units: this.units, language, onClose: () => undefined });
      return;
    }
    const { summary, usedFallback, primaryError } = state.result;
    const { live } = state;
    this.element.dataset.provider = summary.providerId;
    this.element.dataset.fallback = String(usedFallback);
    // The source's colour says how it answers now: a kept summary's source is not answering.
    let line = t(`nationalSummary.provider.${usedFallback ? 'openMeteoFallback' : 'imo'}${live ? '' : 'LastKnown'}`);
    if (summary.missingRegions?.length) line += ` · ${t('nationalSummary.provider.missingRegions', { regions: summary.missingRegions.join(', ') })}`;
    this.provider.textContent = line;
    this.provider.title = usedFallback && primaryError ? `${t('nationalSummary.provider.imoUnavailable')}: ${primaryError}` : t('nationalSummary.provider.imoDetail');
    this.updated.textContent = `${t('common.updated')} ${formatClockTime(summary.generatedAt, language)}`;
    this.updated.dateTime = summary.generatedAt.toISOString();

    const details = new Map((summary.stationDetails ?? []).map((detail) => [detail.locationId, detail]));
    const stationControl = (extreme: Extreme): HTMLElement => {
      if (!details.has(extreme.locationId)) return this.make('span', 'national-summary-station', extreme.locationName);
      const button = this.make('button', 'national-summary-station national-summary-station-button', extreme.locationName);
      button.type = 'button';
      button.dataset.locationId = extreme.locationId;
      button.setAttribute('aria-controls', 'national-summary-station-detail');
      button.setAttribute('aria-expanded', String(this.selected === extreme.locationId));
      button.title = t('nationalSummary.stationTitle', { name: extreme.locationName });
      button.addEventListener('click', () => {
        this.selected = extreme.locationId;
        this.refresh();
      });
      return button;
    };
    const card = (entry: MetricEntry, extreme: Extreme | null, withGust: boolean): HTMLElement => {
      const article = this.make('article', 'national-summary-card');
      article.dataset.metric = entry.metric;
      const heading = this.make('h3', 'national-summary-card-label');
      const symbol = this.make('span', 'national-summary-symbol', entry.symbol);
      symbol.setAttribute('aria-hidden', 'true');
      heading.append(symbol, ` ${t(entry.labelKey)}`);
      const value = this.make('strong', 'national-summary-value', formatMetric(extreme?.value, entry.unit, entry.decimals, this.units, language));
      const where = this.make('p', 'national-summary-location');
      if (extreme) {
        if (withGust && extreme.gustMetersPerSecond !== undefined) {
          where.append(`${t('nationalSummary.gust')} ${formatMetric(extreme.gustMetersPerSecond, 'wind', 1, this.units, language)} · `);
        }
        where.append(stationControl(extreme));
      } else where.textContent = '—';
      article.append(heading, value, where);
      return article;
    };
    this.grid.replaceChildren(...MAIN.map((entry) => card(entry, summary[entry.pick], entry.pick === 'windiest')));

    const daily = summary.dailyExtremes;
    this.toggle.hidden = !daily;
    if (!daily) this.expanded = false;
    this.toggle.textContent = t(this.expanded ? 'nationalSummary.less' : 'nationalSummary.more');
    this.toggle.setAttribute('aria-expanded', String(this.expanded));
    this.more.hidden = !daily || !this.expanded;
    this.more.replaceChildren();
    if (daily && this.expanded) {
      const moreGrid = this.make('div', 'national-summary-more-grid');
      moreGrid.append(...DETAIL.filter((entry) => entry.pick === 'precipitationNow' || daily[entry.pick]).map((entry) => card(entry, daily[entry.pick], false)));
      this.more.append(this.make('h3', 'national-summary-more-title', t('nationalSummary.moreTitle')), moreGrid);
    }
    const detail = this.selected ? details.get(this.selected) ?? null : null;
    if (!detail) this.selected = null;
    renderStationDetail(this.station, detail, {
      t, units: this.units, language, onClose: () => {
        this.selected = null;
        this.refresh();
      },
    });
  }

  private make<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
    const node = this.doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
}

