// The air-quality card. When no source answered it says the air is unknown:
// no index, no level and no advice that could read as safe.
import { localization } from '../../core/i18n';
import { buildProviderStatus } from '../../core/status/provider-status';
import { formatClockTime } from '../../core/time';
import { formatFixed, separatorFor } from '../../core/units';
import type { AirQualityLevel, AirQualitySnapshot } from './air-quality-model';

type State =
  | { kind: 'hidden' }
  | { kind: 'loading'; name: string }
  | { kind: 'ready'; snapshot: AirQualitySnapshot; usedFallback: boolean }
  | { kind: 'unavailable'; name: string }
  | { kind: 'error'; message: string };

const LEVEL_KEY: Readonly<Record<AirQualityLevel, string>> = {
  good: 'good', fair: 'fair', moderate: 'moderate', poor: 'poor', 'very-poor': 'veryPoor',
};

export class AirQualityPanel {
  readonly element: HTMLElement;
  private readonly title: HTMLElement;
  private readonly subtitle: HTMLElement;
  private readonly location: HTMLElement;
  private readonly primary: HTMLElement;
  private readonly detail: HTMLElement;
  private readonly updated: HTMLTimeElement;
  private readonly aqi: HTMLElement;
  private readonly level: HTMLElement;
  private readonly metrics: HTMLElement;
  private readonly advice: HTMLElement;
  private state: State = { kind: 'hidden' };

  constructor(private readonly doc: Document = document) {
    const section = (this.element = this.make('section', 'air-quality-panel'));
    section.id = 'air-quality-panel';
    section.hidden = true;
    const header = this.make('header', 'air-quality-header');
    const heading = this.make('div', '');
    this.title = this.make('h2', '');
    this.subtitle = this.make('p', 'air-quality-subtitle');
    this.location = this.make('p', 'air-quality-location');
    heading.append(this.title, this.subtitle, this.location);
    const provider = this.make('div', 'air-quality-provider');
    this.primary = this.make('p', 'air-quality-provider-primary');
    this.detail = this.make('p', 'air-quality-provider-detail');
    this.updated = this.make('time', 'air-quality-provider-updated');
    provider.append(this.primary, this.detail, this.updated);
    header.append(heading, provider);
    const summary = this.make('div', 'air-quality-summary');
    this.aqi = this.make('strong', 'air-quality-aqi-value');
    this.level = this.make('p', 'air-quality-level');
    summary.append(this.make('span', 'air-quality-aqi-label', 'European AQI'), this.aqi, this.level);
    this.metrics = this.make('div', 'air-quality-metrics');
    this.advice = this.make('p', 'air-quality-advice');
    section.append(header, summary, this.metrics, this.advice);
  }

  setLoading(name: string): void { this.state = { kind: 'loading', name }; this.refresh(); }
  render(snapshot: AirQualitySnapshot, usedFallback: boolean): void { this.state = { kind: 'ready', snapshot, usedFallback }; this.refresh(); }
  setUnavailable(name: string): void { this.state = { kind: 'unavailable', name }; this.refresh(); }
  setError(message: string): void { this.state = { kind: 'error', message }; this.refresh(); }

  refresh(): void {
    const t = (key: string) => localization.t(key);
    const language = localization.language;
    const { state } = this;
    this.title.textContent = t('airQuality.title');
    this.subtitle.textContent = t('airQuality.subtitle');
    this.element.hidden = state.kind === 'hidden';
    if (state.kind === 'hidden') return;
    const panel = this.element.dataset;
    panel.status = state.kind;
    this.detail.textContent = '';
    this.updated.textContent = '';
    this.updated.removeAttribute('datetime');
    this.aqi.textContent = '—';
    this.level.textContent = '';
    this.advice.textContent = '';
    this.metrics.replaceChildren();
    delete panel.aqi;
    delete panel.level;
    delete panel.stationId;
    if (state.kind === 'loading') {
      this.location.textContent = state.name;
      this.primary.textContent = t('airQuality.loading');
      return;
    }
    if (state.kind === 'error') {
      this.primary.textContent = `${t('airQuality.errorPrefix')}: ${state.message}`;
      return;
    }
    if (state.kind === 'unavailable') {
      Object.assign(panel, { provider: 'air-quality-deterministic', providerQuality: 'fallback', providerHealthy: 'false', fallback: 'true' });
      this.location.textContent = state.name;
      this.primary.textContent = t('common.fallbackData');
      this.detail.textContent = t('common.liveProviderUnavailable');
      this.level.textContent = t('airQuality.level.unknown');
      this.advice.textContent = t('airQuality.advice.unknown');
      this.appendMetrics(null, language);
      return;
    }
    const { snapshot, usedFallback } = state;
    const status = buildProviderStatus({ source: 'air-quality', providerId: snapshot.providerId, usedFallback, updatedAt: snapshot.generatedAt });
    Object.assign(panel, { provider: snapshot.providerId, providerQuality: status.quality, providerHealthy: String(status.healthy), fallback: String(usedFallback) });
    if (snapshot.stationId) panel.stationId = snapshot.stationId;
    const separator = separatorFor(language);
    this.location.textContent = snapshot.stationName && snapshot.stationDistanceKm !== undefined
      ? `${snapshot.locationName} · ${snapshot.stationName} (${formatFixed(snapshot.stationDistanceKm, 1, separator)} km)`
      : snapshot.locationName;
    if (snapshot.providerId === 'ust-air-quality') {
      this.primary.textContent = 'Umhverfis- og orkustofnun';
      this.detail.textContent = t('airQuality.provider.nearestStation');
    } else {
      this.primary.textContent = t('airQuality.provider.openMeteoFallback');
      this.detail.textContent = t('airQuality.provider.icelandicUnavailable');
    }
    this.updated.textContent = `${t('common.updated')} ${formatClockTime(snapshot.generatedAt, language)}`;
    this.updated.dateTime = snapshot.generatedAt.toISOString();
    if (snapshot.europeanAqi !== null && snapshot.level !== null) {
      panel.aqi = String(Math.round(snapshot.europeanAqi));
      panel.level = snapshot.level;
      this.aqi.textContent = String(Math.round(snapshot.europeanAqi));
      this.level.textContent = t(`airQuality.level.${LEVEL_KEY[snapshot.level]}`);
      this.advice.textContent = t(`airQuality.advice.${LEVEL_KEY[snapshot.level]}`);
    } else {
      this.level.textContent = t('airQuality.level.unknown');
    }
    this.appendMetrics(snapshot, language);
  }

  private appendMetrics(snapshot: AirQualitySnapshot | null, language: 'is' | 'en'): void {
    const separator = separatorFor(language);
    const rows: [string, number | null][] = [
      ['PM2.5', snapshot?.pm25 ?? null], ['PM10', snapshot?.pm10 ?? null], ['NO₂', snapshot?.nitrogenDioxide ?? null], ['O₃', snapshot?.ozone ?? null],
    ];
    this.metrics.replaceChildren(...rows.map(([label, value]) => {
      const article = this.make('article', 'air-quality-metric');
      article.append(this.make('span', 'air-quality-metric-label', label),
        this.make('strong', 'air-quality-metric-value', value === null ? '—' : `${formatFixed(value, 1, separator)} µg/m³`));
      return article;
    }));
  }

  private make<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
    const node = this.doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
}
