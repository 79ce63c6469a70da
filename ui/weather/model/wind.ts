import type { Language } from '../../core/i18n';

// Sixteen compass points in the language, as the Met Office writes them: N, A
// (austur), S, V (vestur) in Icelandic.
const POINTS: Record<Language, readonly string[]> = {
  is: ['N', 'NNA', 'NA', 'ANA', 'A', 'ASA', 'SA', 'SSA', 'S', 'SSV', 'SV', 'VSV', 'V', 'VNV', 'NV', 'NNV'],
  en: ['N', 'NNE', 'NE', 'ENE', 'E', 'ESE', 'SE', 'SSE', 'S', 'SSW', 'SW', 'WSW', 'W', 'WNW', 'NW', 'NNW'],
};

/** The compass letters of where the wind comes from; "" without a direction. */
export function compassLetters(degrees: number | null, language: Language): string {
  if (degrees === null || !Number.isFinite(degrees)) return '';
  const index = Math.round((((degrees % 360) + 360) % 360) / 22.5) % 16;
  return POINTS[language][index]!;
}

/**
 * Wind chill (°C) from the temperature and the mean wind, the standard formula
 * with the wind in km/h; null above 10 °C or at 4.8 km/h or less, where it is
 * not defined.
 */
export function windChillCelsius(temperatureCelsius: number, windMetersPerSecond: number | null): number | null {
  if (windMetersPerSecond === null || !Number.isFinite(windMetersPerSecond) || !Number.isFinite(temperatureCelsius)) return null;
  const v = windMetersPerSecond * 3.6;
  if (temperatureCelsius > 10 || v <= 4.8) return null;
  const p = v ** 0.16;
  return 13.12 + 0.6215 * temperatureCelsius - 11.37 * p + 0.3965 * temperatureCelsius * p;
}

/** Feels-like worth showing: a wind chill at least a degree below the temperature. */
export function feelsLikeCelsius(temperatureCelsius: number, windMetersPerSecond: number | null): number | null {
  const chill = windChillCelsius(temperatureCelsius, windMetersPerSecond);
  return chill !== null && temperatureCelsius - chill >= 1 ? chill : null;
}
