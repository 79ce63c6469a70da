// Distances, weather summaries and ages as the journey result writes them.
import { separatorFor, type UnitPreferences } from '../../core/units';
import type { Language } from '../../core/i18n';
import type { WeatherValues } from '../assessment/records';
import type { Translate } from './reason-text';
import { formatJourneyDistance } from '../journey/journey-format';

/** The journey panel's distance text, in the interface language. */
export function distanceText(meters: number, units: UnitPreferences, language: Language): string {
  return formatJourneyDistance(meters, units, separatorFor(language));
}

/** A wind value that can be shown: finite and not negative. */
export function windValue(value: number | null): number | null {
  return value !== null && Number.isFinite(value) && value >= 0 ? value : null;
}

/** "−3 °C · 9,0 m/s · hviður 14,0 m/s"; the description, or "incomplete", when none of them is known. */
export function weatherSummary(weather: WeatherValues, units: UnitPreferences, language: Language, t: Translate): string {
  const separator = separatorFor(language);
  const parts: string[] = [];
  if (weather.temperatureCelsius !== null && Number.isFinite(weather.temperatureCelsius)) {
    const rounded = Math.round(units.convertTemperatureFromCelsius(weather.temperatureCelsius));
    parts.push(`${Object.is(rounded, -0) ? 0 : rounded} ${units.getTemperatureUnitSymbol()}`);
  }
  const wind = windValue(weather.windSpeedMs);
  if (wind !== null) parts.push(units.formatWindSpeedFromMetersPerSecond(wind, 1, separator));
  const gust = windValue(weather.windGustMs);
  if (gust !== null) parts.push(`${t('journey.weather.gusts')} ${units.formatWindSpeedFromMetersPerSecond(gust, 1, separator)}`);
  if (parts.length > 0) return parts.join(' · ');
  return weather.weatherDescription?.trim() || t('journey.weather.incomplete');
}

/** "fyrir 4 klst." / "4 h ago" from a time; null without a readable one. */
export function ageText(time: string | null, t: Translate, now = Date.now()): string | null {
  const at = time === null ? Number.NaN : Date.parse(time);
  if (!Number.isFinite(at)) return null;
  const minutes = Math.max(0, Math.round((now - at) / 60_000));
  const age = minutes < 60
    ? t('journey.result.ageMinutes', { n: minutes })
    : t('journey.result.ageHours', { n: Math.floor(minutes / 60) });
  return t('journey.result.stale', { age });
}
