import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { CoalescedRender } from './coalesced-render';
import { formatFixed, separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import {
  FORECAST_UNIT_SOURCE_EVENT, isRecord, NATIONAL_SUMMARY_UNIT_SOURCE_EVENT,
  type ForecastUnitSource, type NationalSummaryUnitSource,
} from './unit-source-events';
import { UNITS_CHANGE_EVENT } from './unit-types';
import { units as sharedUnits } from './units';
import { ListenerGroup } from './window-listeners';

/** Rewrites the precipitation texts the cards render in millimetres. */
export class PrecipitationUnitPresenter {
  private readonly listeners = new ListenerGroup();
  private readonly renderer = new CoalescedRender(() => this.render());
  private forecast: ForecastUnitSource | null = null;
  private summary: NationalSummaryUnitSource | null = null;

  constructor(
    private readonly units: UnitPreferences = sharedUnits,
    private readonly localization: LocalizationStore = sharedLocalization,
  ) {}

  start(): void {
    this.renderer.resume();
    const request = (): void => this.renderer.request();
    this.listeners.add(window, UNITS_CHANGE_EVENT, request);
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, request);
    this.listeners.add(window, FORECAST_UNIT_SOURCE_EVENT, (event) => {
      const detail = (event as CustomEvent).detail;
      if (isRecord(detail)) { this.forecast = detail as ForecastUnitSource; request(); }
    });
    this.listeners.add(window, NATIONAL_SUMMARY_UNIT_SOURCE_EVENT, (event) => {
      const detail = (event as CustomEvent).detail;
      if (isRecord(detail)) { this.summary = detail as NationalSummaryUnitSource; request(); }
    });
  }

  stop(): void {
    this.listeners.removeAll();
    this.renderer.cancel();
  }

  private render(): void {
    const language = this.localization.getLanguage();
    const separator = separatorFor(language);
    const inches = this.units.getPrecipitationUnit() === 'inches';
    const decimals = inches ? 2 : 1;
    const t = (key: string): string => this.localization.t(key);
    const temperature = (celsius: number): string => formatFixed(Math.round(this.units.convertTemperatureFromCelsius(celsius)), 0);
    const spoken = inches ? (language === 'is' ? 'tommur' : 'inches') : (language === 'is' ? 'millimetrar' : 'millimeters');

    const daily = this.forecast?.daily ?? [];
    document.querySelectorAll<HTMLElement>('.forecast-day-card').forEach((card, index) => {
      const point = daily[index];
      if (!point) return;
      const probability = point.precipitationProbability;
      const amount = this.units.formatPrecipitationFromMillimeters(point.precipitationMillimeters, decimals, separator);
      const target = card.querySelector('.forecast-precipitation');
      if (target) {
        target.textContent = `💧 ${amount}`
          + (probability === null || probability === undefined ? '' : ` · ${Math.round(probability * 100)}%`);
      }
      const time = card.querySelector('time')?.textContent ?? '';
      const bare = formatFixed(this.units.convertPrecipitationFromMillimeters(point.precipitationMillimeters), decimals, separator);
      card.setAttribute('aria-label',
        `${time}, ${t('forecast.aria.high')} ${temperature(point.maximumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.low')} ${temperature(point.minimumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.precipitation')} ${bare} ${spoken}`);
    });

    const wettest = this.summary?.wettest?.value;
    const summaryValue = document.querySelector('#national-summary-panel [data-metric="wettest"] .national-summary-value');
    if (summaryValue && typeof wettest === 'number') {
      summaryValue.textContent = this.units.formatPrecipitationFromMillimeters(wettest, decimals, separator);
    }
  }
}
