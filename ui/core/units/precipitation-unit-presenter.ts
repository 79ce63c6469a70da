import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { CardUnitSources } from './card-unit-sources';
import { formatFixed, separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import { units as sharedUnits } from './units';

/** Rewrites the precipitation texts the cards render in millimetres. */
export class PrecipitationUnitPresenter {
  private readonly sources = new CardUnitSources(() => this.render());

  constructor(
    private readonly units: UnitPreferences = sharedUnits,
    private readonly localization: LocalizationStore = sharedLocalization,
  ) {}

  start(): void {
    this.sources.start();
  }

  stop(): void {
    this.sources.stop();
  }

  private render(): void {
    const language = this.localization.getLanguage();
    const separator = separatorFor(language);
    const inches = this.units.getPrecipitationUnit() === 'inches';
    const decimals = inches ? 2 : 1;
    const t = (key: string): string => this.localization.t(key);
    const temperature = (celsius: number): string => formatFixed(Math.round(this.units.convertTemperatureFromCelsius(celsius)), 0);
    const spoken = inches ? (language === 'is' ? 'tommur' : 'inches') : (language === 'is' ? 'millimetrar' : 'millimeters');

    const daily = this.sources.forecast?.daily ?? [];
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
      const millimeters = point.precipitationMillimeters;
      const bare = millimeters === null ? '—' : formatFixed(this.units.convertPrecipitationFromMillimeters(millimeters), decimals, separator);
      card.setAttribute('aria-label',
        `${time}, ${t('forecast.aria.high')} ${temperature(point.maximumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.low')} ${temperature(point.minimumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.precipitation')} ${bare} ${spoken}`);
    });

    const wettest = this.sources.summary?.wettest?.value;
    const summaryValue = document.querySelector('#national-summary-panel [data-metric="wettest"] .national-summary-value');
    if (summaryValue && typeof wettest === 'number') {
      summaryValue.textContent = this.units.formatPrecipitationFromMillimeters(wettest, decimals, separator);
    }
  }
}
