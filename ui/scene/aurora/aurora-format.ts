// Number and clock texts of the aurora card; a missing value is "—".
import type { Language } from '../../core/i18n/types';
import { formatFixed, separatorFor } from '../../core/units/format-number';
import { formatIcelandClockTime } from '../../core/time';

export const MISSING = '—';

export function oneDecimal(value: number | null, language: Language): string {
  return value === null ? MISSING : formatFixed(value, 1, separatorFor(language));
}

export function percent(value: number | null): string {
  return value === null || !Number.isFinite(value) ? MISSING : `${Math.round(value)}%`;
}

export function clockText(time: Date, language: Language): string {
  return formatIcelandClockTime(time, language);
}
