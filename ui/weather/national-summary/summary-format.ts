// Values of the national summary in the user's units and language.
import { formatFixed, separatorFor, type UnitPreferences } from '../../core/units';
import type { Language } from '../../core/i18n';

export type MetricUnit = 'temperature' | 'wind' | 'precipitation' | 'percent' | 'temperature-change';

export function formatMetric(value: number | null | undefined, unit: MetricUnit, decimals: number, units: UnitPreferences, language: Language): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return '—';
  const separator = separatorFor(language);
  switch (unit) {
    case 'temperature':
      return `${formatFixed(units.convertTemperatureFromCelsius(value), decimals, separator)} ${units.getTemperatureUnitSymbol()}`;
    case 'temperature-change': {
      // A difference: scaled for Fahrenheit, never offset.
      const change = units.getTemperatureUnit() === 'fahrenheit' ? (value * 9) / 5 : value;
      const text = formatFixed(change, decimals, separator);
      return `${Number(text.replace(',', '.')) > 0 ? '+' : ''}${text} ${units.getTemperatureUnitSymbol()}`;
    }
    case 'wind':
      return units.formatWindSpeedFromMetersPerSecond(value, decimals, separator);
    case 'precipitation':
      return units.formatPrecipitationFromMillimeters(value, decimals, separator);
    case 'percent':
      return `${formatFixed(value, decimals, separator)} %`;
  }
}
