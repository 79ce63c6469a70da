import { formatFixed, unitRewrite, type UnitContext } from '../../core/units';
import { FORECAST_UNIT_SOURCE_EVENT, readForecastUnitSource, type ForecastUnitSource } from './forecast-unit-source';

/** Rewrites the precipitation of the day cards, rendered in millimetres. */
export const forecastDayUnits = unitRewrite<ForecastUnitSource>({
  event: FORECAST_UNIT_SOURCE_EVENT,
  read: readForecastUnitSource,
  render(source: ForecastUnitSource, { units, language, separator, t }: UnitContext): void {
    const inches = units.getPrecipitationUnit() === 'inches';
    const decimals = inches ? 2 : 1;
    const temperature = (celsius: number): string => formatFixed(Math.round(units.convertTemperatureFromCelsius(celsius)), 0);
    const spoken = inches ? (language === 'is' ? 'tommur' : 'inches') : (language === 'is' ? 'millimetrar' : 'millimeters');
    const daily = source.daily ?? [];
    document.querySelectorAll<HTMLElement>('.forecast-day-card').forEach((card, index) => {
      const point = daily[index];
      if (!point) return;
      const probability = point.precipitationProbability;
      const amount = units.formatPrecipitationFromMillimeters(point.precipitationMillimeters, decimals, separator);
      const target = card.querySelector('.forecast-precipitation');
      if (target) {
        target.textContent = `💧 ${amount}`
          + (probability === null || probability === undefined ? '' : ` · ${Math.round(probability * 100)}%`);
      }
      const time = card.querySelector('time')?.textContent ?? '';
      const millimeters = point.precipitationMillimeters;
      const bare = millimeters === null ? '—' : formatFixed(units.convertPrecipitationFromMillimeters(millimeters), decimals, separator);
      card.setAttribute('aria-label',
        `${time}, ${t('forecast.aria.high')} ${temperature(point.maximumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.low')} ${temperature(point.minimumTemperatureCelsius)} ${t('forecast.aria.degrees')}, `
        + `${t('forecast.aria.precipitation')} ${bare} ${spoken}`);
    });
  },
});
