// The panel with one station's latest observation, opened from a station button.
import type { Language } from '../../core/i18n';
import { formatClockTime } from '../../core/time';
import type { UnitPreferences } from '../../core/units';
import { formatFixed, separatorFor } from '../../core/units';
import type { StationDetail } from './national-summary-types';
import { formatMetric } from './summary-format';

type Translate = (key: string, params?: Record<string, string>) => string;

export function renderStationDetail(
  panel: HTMLElement,
  detail: StationDetail | null,
  context: { t: Translate; units: UnitPreferences; language: Language; onClose: () => void },
): void {
  panel.replaceChildren();
  panel.hidden = detail === null;
  if (!detail) return;
  const { t, units, language } = context;
  const doc = panel.ownerDocument;
  const el = <K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text?: string): HTMLElementTagNameMap[K] => {
    const node = doc.createElement(tag);
    node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  };
  const header = el('header', 'national-summary-station-header');
  const heading = el('div', 'national-summary-station-heading');
  heading.append(el('p', 'national-summary-station-kicker', t('nationalSummary.station.kicker')), el('h3', 'national-summary-station-name', detail.locationName));
  const close = el('button', 'national-summary-station-close', '×');
  close.type = 'button';
  close.setAttribute('aria-label', t('nationalSummary.station.close'));
  close.title = t('nationalSummary.station.closeTitle');
  close.addEventListener('click', context.onClose);
  header.append(heading, close);

  const metrics = el('div', 'national-summary-station-metrics');
  const metric = (label: string, value: string, secondary?: string) => {
    const item = el('div', 'national-summary-station-metric');
    item.append(el('span', 'national-summary-station-label', label), el('strong', 'national-summary-station-value', value));
    if (secondary) item.append(el('span', 'national-summary-station-secondary', secondary));
    metrics.append(item);
  };
  metric(t('nationalSummary.station.temperature'), formatMetric(detail.temperatureCelsius, 'temperature', 1, units, language));
  metric(t('nationalSummary.station.wind'), formatMetric(detail.windSpeedMetersPerSecond, 'wind', 1, units, language),
    detail.gustMetersPerSecond !== undefined ? `${t('nationalSummary.gust')} ${formatMetric(detail.gustMetersPerSecond, 'wind', 1, units, language)}` : undefined);
  metric(t('nationalSummary.station.precipitation'), formatMetric(detail.precipitationMillimeters, 'precipitation', 1, units, language),
    detail.precipitationMillimeters !== undefined ? t('nationalSummary.station.precipitationNote') : undefined);
  metric(t('nationalSummary.station.humidity'), formatMetric(detail.humidityPercent, 'percent', 0, units, language));
  metric(t('nationalSummary.station.pressure'), detail.pressureHectopascals === undefined ? '—' : `${formatFixed(detail.pressureHectopascals, 1, separatorFor(language))} hPa`);
  const time = el('p', 'national-summary-station-time', `${t('nationalSummary.station.lastObservation')} ${formatClockTime(detail.observedAt, language)}`);
  panel.append(header, metrics, time);
}
