// Texts and sizes of earthquake values, shared by the card and the map.
import type { Language } from '../../core/i18n/types';
import { formatFixed, separatorFor } from '../../core/units/format-number';

/** "M3,4" in Icelandic, "M3.4" in English. */
export function magnitudeText(magnitude: number, language: Language): string {
  return `M${formatFixed(magnitude, 1, separatorFor(language))}`;
}

/** "1,0" / "1.0": a magnitude threshold in the language's form. */
export function thresholdText(magnitude: number, language: Language): string {
  return formatFixed(magnitude, 1, separatorFor(language));
}

/** Marker diameter in px: 10 + 4 × magnitude, within 12..30, and 8 more for the largest. */
export function markerDiameter(magnitude: number, largest: boolean): number {
  const base = Math.min(30, Math.max(12, 10 + 4 * magnitude));
  return largest ? base + 8 : base;
}

/** Icelandic and English counting: 1, 21, 31 … take the singular in Icelandic, only 1 in English. */
export function takesSingular(count: number, language: Language): boolean {
  if (language === 'en') return count === 1;
  return count % 10 === 1 && count % 100 !== 11;
}
