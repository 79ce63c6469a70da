import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { CoalescedRender } from './coalesced-render';
import { formatFixed, separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import {
  FORECAST_UNIT_SOURCE_EVENT, isRecord, NATIONAL_SUMMARY_UNIT_SOURCE_EVENT, SCENE_WEATHER_CHANGE_EVENT,
  type ForecastUnitSource, type NationalSummaryUnitSource,
} from './unit-source-events';
import { UNITS_CHANGE_EVENT } from './unit-types';
import { units as sharedUnits } from './units';
import { ListenerGroup } from './window-listeners';

const SPOKEN_WIND: Record<string, { is: string; en: string }> = {
  'kilometers-per-hour': { is: 'kílómetrar á klukkustund', en: 'kilometers per hour' },
  'miles-per-hour': { is: 'mílur á klukkustund', en: 'miles per hour' },
};

/** Rewrites the wind texts the cards render in metres per second. */
export class WindUnitPresenter {
  private readonly listeners = new ListenerGroup();
  private readonly renderer = new CoalescedRender(() => this.render());
  private sceneWind: number | null = null;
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
    const scene = document.getElementById('scene');
    if (scene) {
      // Dispatched on the scene itself and not bubbling.
      this.listeners.add(scene, SCENE_WEATHER_CHANGE_EVENT, (event) => {
        const wind = (event as CustomEvent).detail?.windSpeedMetersPerSecond;
        if (typeof wind === 'number' && Number.isFinite(wind)) { this.sceneWind = wind; request(); }
      });
    }
  }

  stop(): void {
    this.listeners.removeAll();
    this.renderer.cancel();
  }

  private render(): void {
    const language = this.localization.getLanguage();
    const separator = separatorFor(language);
    const format = (value: number): string => this.units.formatWindSpeedFromMetersPerSecond(value, 1, separator);

    const heroValue = document.getElementById('wind-value');
    if (heroValue && this.sceneWind !== null) heroValue.textContent = format(this.sceneWind);

    const hourly = this.forecast?.hourly ?? [];
    document.querySelectorAll<HTMLElement>('.forecast-hour-card').forEach((card, index) => {
      const point = hourly[index];
      if (!point) return;
      const detail = card.querySelector('.forecast-detail');
      if (detail) {
        const probability = point.precipitationProbability;
        detail.textContent = format(point.windSpeedMetersPerSecond)
          + (probability === null || probability === undefined ? '' : ` · ${Math.round(probability * 100)}%`);
      }
      const time = card.querySelector('time')?.textContent ?? '';
      const temperature = (card.querySelector('.forecast-temperature')?.textContent ?? '').replace(/°$/, '');
      const speed = formatFixed(this.units.convertWindSpeedFromMetersPerSecond(point.windSpeedMetersPerSecond), 1, separator);
      card.setAttribute('aria-label',
        `${time}, ${temperature} ${this.localization.t('forecast.aria.degrees')}, `
        + `${this.localization.t('forecast.aria.wind')} ${speed} ${this.spokenUnit(language)}`);
    });

    const windiest = this.summary?.windiest?.value;
    const summaryValue = document.querySelector('#national-summary-panel [data-metric="windiest"] .national-summary-value');
    if (summaryValue && typeof windiest === 'number') summaryValue.textContent = format(windiest);
  }

  private spokenUnit(language: 'is' | 'en'): string {
    const spoken = SPOKEN_WIND[this.units.getWindSpeedUnit()];
    return spoken ? spoken[language] : this.localization.t('forecast.aria.metersPerSecond');
  }
}
