import { formatFixed, unitRewrite, type UnitContext } from '../../core/units';
import { FORECAST_UNIT_SOURCE_EVENT, readForecastUnitSource, type ForecastUnitSource } from './forecast-unit-source';

const SPOKEN_WIND: Record<string, { is: string; en: string }> = {
  'kilometers-per-hour': { is: 'kílómetrar á klukkustund', en: 'kilometers per hour' },
  'miles-per-hour': { is: 'mílur á klukkustund', en: 'miles per hour' },
};

/** Rewrites the wind of the hour cards, rendered in metres per second. */
export const forecastHourUnits = unitRewrite<ForecastUnitSource>({
  event: FORECAST_UNIT_SOURCE_EVENT,
  read: readForecastUnitSource,
  render(source: ForecastUnitSource, { units, language, separator, t }: UnitContext): void {
    const format = (value: number | null): string => units.formatWindSpeedFromMetersPerSecond(value, 1, separator);
    const hourly = source.hourly ?? [];
    document.querySelectorAll<HTMLElement>('.forecast-hour-card').forEach((card, index) => {
      const point = hourly[index];
      if (!point) return;
      const detail = card.querySelector<HTMLElement>('.forecast-detail');
      const windText = detail?.querySelector('.forecast-wind-text') ?? detail;
      if (detail && windText) {
        const letters = detail.dataset.direction ? `${detail.dataset.direction} ` : '';
        windText.textContent = point.windSpeedMetersPerSecond === null ? '—' : `${letters}${format(point.windSpeedMetersPerSecond)}`;
      }
      const gust = card.querySelector('.forecast-hour-gust');
      const gustValue = point.windGustMetersPerSecond ?? null;
      if (gust) gust.textContent = gustValue === null ? '' : `${t('forecast.gusts')} ${format(gustValue)}`;
      const precipitation = card.querySelector('.forecast-hour-precipitation');
      if (precipitation) {
        const probability = point.precipitationProbability;
        precipitation.textContent = units.formatPrecipitationFromMillimeters(point.precipitationMillimeters ?? null, 1, separator)
          + (probability === null || probability === undefined ? '' : ` · ${Math.round(probability * 100)}%`);
      }
      const time = card.querySelector('time')?.textContent ?? '';
      const temperature = (card.querySelector('.forecast-temperature')?.textContent ?? '').replace(/°$/, '');
      const wind = point.windSpeedMetersPerSecond;
      const speed = wind === null ? '—' : formatFixed(units.convertWindSpeedFromMetersPerSecond(wind), 1, separator);
      const spoken = SPOKEN_WIND[units.getWindSpeedUnit()];
      card.setAttribute('aria-label',
        `${time}, ${temperature} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.wind')} ${speed} ${spoken ? spoken[language] : t('forecast.aria.metersPerSecond')}`);
    });
  },
});
