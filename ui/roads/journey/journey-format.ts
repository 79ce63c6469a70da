// Distance and duration as the journey panel writes them.

import type { UnitPreferences } from '../../core/units';

export const MISSING = '—';

export function formatJourneyDistance(meters: number, units: UnitPreferences, separator: string): string {
  if (!Number.isFinite(meters) || meters < 0) return MISSING;
  if (units.getDistanceUnit() === 'kilometers' && meters < 1000) return `${Math.round(meters)} m`;
  const value = units.convertDistanceFromMeters(meters);
  const decimals = value < 1 ? 2 : value < 100 ? 1 : 0;
  return units.formatDistanceFromMeters(meters, decimals, separator);
}

export function formatJourneyDuration(seconds: number, hourShort: string, minuteShort: string): string {
  if (!Number.isFinite(seconds) || seconds < 0) return MISSING;
  const totalMinutes = Math.round(seconds / 60);
  const hours = Math.floor(totalMinutes / 60);
  const minutes = totalMinutes % 60;
  if (hours === 0) return `${minutes} ${minuteShort}`;
  if (minutes === 0) return `${hours} ${hourShort}`;
  return `${hours} ${hourShort} ${minutes} ${minuteShort}`;
}
