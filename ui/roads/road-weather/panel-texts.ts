// The card's derived texts: times, tile values, the quality line and the
// coverage line. Pure functions of a record, the clock and the language.

import type { LocalizationStore } from '../../core/i18n/localization-store';
import { formatFixed, separatorFor } from '../../core/units/format-number';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import { fieldStatesOf } from './observation-quality';
import type { TravelSafetyReason } from './travel-safety';
import type { MeasurementField, MeasurementState, RoadWeatherObservation } from './types';

export interface MetricTile {
  field: MeasurementField;
  labelKey: string;
  icon: string;
  unit: '°C' | 'm/s' | '%';
  decimals: number;
}

export const METRIC_TILES: readonly MetricTile[] = [
  { field: 'airTemperatureC', labelKey: 'vegagerdin.metric.airTemperature', icon: '🌡️', unit: '°C', decimals: 1 },
  { field: 'roadTemperatureC', labelKey: 'vegagerdin.metric.roadTemperature', icon: '🛣️', unit: '°C', decimals: 1 },
  { field: 'windSpeedMs', labelKey: 'vegagerdin.metric.wind', icon: '💨', unit: 'm/s', decimals: 1 },
  { field: 'windGustMs', labelKey: 'vegagerdin.metric.gust', icon: '↗', unit: 'm/s', decimals: 1 },
  { field: 'humidityPercent', labelKey: 'vegagerdin.metric.humidity', icon: '💧', unit: '%', decimals: 0 },
];

const SECONDARY_FIELDS: ReadonlyArray<[MeasurementField, string]> = [
  ['windDirectionDeg', 'vegagerdin.metric.direction'],
  ['dewPointC', 'vegagerdin.metric.dewPoint'],
];

export const REASON_KEYS: Readonly<Record<TravelSafetyReason, string>> = {
  'very-strong-gusts': 'vegagerdin.reason.veryStrongGusts',
  'strong-gusts': 'vegagerdin.reason.strongGusts',
  'very-strong-wind': 'vegagerdin.reason.veryStrongWind',
  'strong-wind': 'vegagerdin.reason.strongWind',
  'road-freezing': 'vegagerdin.reason.roadFreezing',
  'road-near-freezing': 'vegagerdin.reason.roadNearFreezing',
  'cold-humid': 'vegagerdin.reason.coldHumid',
  'road-closed': 'vegagerdin.reason.roadClosed',
  'road-impassable': 'vegagerdin.reason.roadImpassable',
  'road-difficult': 'vegagerdin.reason.roadDifficult',
  'road-restricted': 'vegagerdin.reason.roadRestricted',
  'road-status-unknown': 'vegagerdin.reason.roadStatusUnknown',
  'insufficient-data': 'vegagerdin.reason.insufficientData',
  'conflicting-data': 'vegagerdin.reason.conflictingData',
  'newer-invalid-data': 'vegagerdin.reason.newerInvalidData',
  'newer-unavailable-data': 'vegagerdin.reason.newerUnavailableData',
};

/**
 * Day, month, year, hour and minute in UTC, two-digit fields, 24-hour clock, as
 * "is-IS" ("20.11.2026, 11:50") and "en-GB" ("20/11/2026, 11:50") write them.
 * Written out here because engines without those locales' data fall back to
 * another order.
 */
export function formatUtcTime(instant: Date | string, language: string): string {
  const date = typeof instant === 'string' ? new Date(instant) : instant;
  if (!Number.isFinite(date.getTime())) return '—';
  const two = (value: number): string => String(value).padStart(2, '0');
  const separator = language === 'is' ? '.' : '/';
  const day = [two(date.getUTCDate()), two(date.getUTCMonth() + 1), String(date.getUTCFullYear())].join(separator);
  return `${day}, ${two(date.getUTCHours())}:${two(date.getUTCMinutes())}`;
}

export function formatTileValue(tile: MetricTile, value: number | null, units: UnitPreferences, language: string): string {
  if (value === null || !Number.isFinite(value)) return '—';
  const separator = separatorFor(language);
  if (tile.unit === 'm/s') return units.formatWindSpeedFromMetersPerSecond(value, tile.decimals, separator);
  if (tile.unit === '°C') {
    return `${formatFixed(units.convertTemperatureFromCelsius(value), tile.decimals, separator)} ${units.getTemperatureUnitSymbol()}`;
  }
  return `${formatFixed(value, tile.decimals, separator)} ${tile.unit}`;
}

function withTimes(text: string, times: readonly string[] | undefined, language: string): string {
  if (!times || times.length === 0) return text;
  return `${text} (${times.map((time) => formatUtcTime(time, language)).join(', ')} UTC)`;
}

export function qualityLine(observation: RoadWeatherObservation | null, state: MeasurementState, t: LocalizationStore): string {
  const language = t.getLanguage();
  const parts = [t.t(`vegagerdin.quality.${state}`)];
  const selection = observation?.selectionIssues ?? [];
  const newer = selection.some((issue) => issue !== 'rejected-invalid-record');
  if (selection.includes('rejected-invalid-record') && !newer) parts.push(t.t('vegagerdin.quality.rejected'));
  if (selection.includes('newer-conflicting-records')) parts.push(withTimes(t.t('vegagerdin.quality.newerConflict'), observation?.conflictingTimes, language));
  if (selection.includes('rejected-newer-invalid-record')) parts.push(withTimes(t.t('vegagerdin.quality.newerInvalid'), observation?.rejectedNewerTimes, language));
  if (selection.includes('rejected-newer-unavailable-record')) {
    parts.push(withTimes(t.t('vegagerdin.quality.newerUnavailable'), observation?.unavailableNewerTimes, language));
  }
  if (observation?.qualityIssues.includes('conflicting-records')) parts.push(t.t('vegagerdin.quality.conflict'));
  return parts.join(' · ');
}

export function coverageLine(observation: RoadWeatherObservation | null, t: LocalizationStore): string {
  const states = fieldStatesOf(observation);
  const stateText = (state: string): string => t.t(state === 'invalid' ? 'vegagerdin.field.invalid' : 'vegagerdin.field.unavailable');
  const parts: string[] = [];
  for (const tile of METRIC_TILES) {
    if (states[tile.field] !== 'valid') parts.push(`${t.t(tile.labelKey)}: ${stateText(states[tile.field])}`);
  }
  for (const [field, key] of SECONDARY_FIELDS) {
    if (states[field] === 'invalid') parts.push(`${t.t(key)}: ${stateText('invalid')}`);
  }
  if (states.roadTemperatureC !== 'valid') parts.push(t.t('vegagerdin.coverage.roadUnknown'));
  const unexplained = METRIC_TILES.some((tile) => states[tile.field] === 'unavailable')
    || (observation?.selectionIssues ?? []).includes('rejected-newer-unavailable-record');
  if (unexplained) parts.push(t.t('vegagerdin.coverage.reasonUnknown'));
  return parts.join(' · ');
}

