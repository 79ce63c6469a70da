import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { CardUnitSources } from './card-unit-sources';
import { formatFixed, separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import { SCENE_WEATHER_CHANGE_EVENT } from './unit-source-events';
import { units as sharedUnits } from './units';

const SPOKEN_WIND: Record<string, { is: string; en: string }> = {
  'kilometers-per-hour': { is: 'kílómetrar á klukkustund', en: 'kilometers per hour' },
  'miles-per-hour': { is: 'mílur á klukkustund', en: 'miles per hour' },
};

/** Rewrites the wind texts the cards render in metres per second. */
export class WindUnitPresenter {
  private readonly sources = new CardUnitSources(() => this.render());

  constructor(
    private readonly units: UnitPreferences = sharedUnits,
    private readonly localization: LocalizationStore = sharedLocalization,
  ) {}

  start(): void {
    this.sources.start();
    const scene = document.getElementById('scene');
    if (scene) {
      // Dispatched on the scene itself and not bubbling; the card has been written by then.
      this.sources.listen(scene, SCENE_WEATHER_CHANGE_EVENT, () => this.sources.request());
    }
  }

  stop(): void {
    this.sources.stop();
  }

  private render(): void {
    const language = this.localization.getLanguage();
    const separator = separatorFor(language);
    const format = (value: number | null): string => this.units.formatWindSpeedFromMetersPerSecond(value, 1, separator);

    // The card's own reading, not the scene's wind: the scene draws calm where no wind was sent.
    const heroValue = document.getElementById('wind-value');
    const heroWind = heroValue?.dataset.metersPerSecond;
    if (heroValue && heroWind !== undefined) heroValue.textContent = heroWind === '' ? '—' : format(Number(heroWind));

    const hourly = this.sources.forecast?.hourly ?? [];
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
      const wind = point.windSpeedMetersPerSecond;
      const speed = wind === null ? '—' : formatFixed(this.units.convertWindSpeedFromMetersPerSecond(wind), 1, separator);
      card.setAttribute('aria-label',
        `${time}, ${temperature} ${this.localization.t('forecast.aria.degrees')}, `
        + `${this.localization.t('forecast.aria.wind')} ${speed} ${this.spokenUnit(language)}`);
    });

    const windiest = this.sources.summary?.windiest?.value;
    const summaryValue = document.querySelector('#national-summary-panel [data-metric="windiest"] .national-summary-value');
    if (summaryValue && typeof windiest === 'number') summaryValue.textContent = format(windiest);
  }

  private spokenUnit(language: 'is' | 'en'): string {
    const spoken = SPOKEN_WIND[this.units.getWindSpeedUnit()];
    return spoken ? spoken[language] : this.localization.t('forecast.aria.metersPerSecond');
  }
}
