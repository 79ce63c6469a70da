// Texts of the current-conditions card.
import type { Language } from '../../core/i18n/types';
import type { PerformanceLevel } from '../../scene/scene-state';
import { formatIcelandClockTime } from '../../core/time';
import type { WeatherCondition } from '../model';
import { conditionKey as symbolConditionKey } from '../symbols';

/** The text key of a known condition. */
export function conditionKey(condition: WeatherCondition): string {
  return symbolConditionKey(condition);
}

export function performanceKey(level: PerformanceLevel): string {
  return `appShell.performance.${level}`;
}

export type UvLevel = 'low' | 'moderate' | 'high' | 'veryHigh' | 'extreme';

/** The level of a UV index, judged on the value rounded to a whole number. */
export function uvLevelOf(rounded: number): UvLevel {
  if (rounded <= 2) return 'low';
  if (rounded <= 5) return 'moderate';
  if (rounded <= 7) return 'high';
  if (rounded <= 10) return 'veryHigh';
  return 'extreme';
}

/** "4 · Miðlungs", or "—" without a value. */
export function uvText(value: number | null, t: (key: string) => string): string {
  if (value === null || !Number.isFinite(value)) return '—';
  const rounded = Math.round(value);
  return `${rounded} · ${t(`uv.level.${uvLevelOf(rounded)}`)}`;
}

/** Sunrise and sunset are read on the Icelandic clock wherever the machine is. */
export function sunTimeText(time: Date | null, language: Language): string {
  return formatIcelandClockTime(time, language);
}

/** "88%", or "—" while the humidity is unknown. */
export function humidityText(fraction: number | null): string {
  return fraction === null || !Number.isFinite(fraction) ? '—' : `${Math.round(fraction * 100)}%`;
}
