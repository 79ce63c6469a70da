// What a marker says: the largest event of the day, and the popup's lines.
import type { Language } from '../../core/i18n/types';
import { formatFixed, separatorFor } from '../../core/units/format-number';
import type { PopupLine } from '../../map';
import { formatMachineDateTime } from '../shared/iceland-dates';
import { magnitudeText } from './earthquake-format';
import type { EarthquakeEvent } from './earthquake-types';

export type Translate = (key: string) => string;

/** The event with the greatest magnitude; of equal ones the first (newest) wins. */
export function largestEvent(events: readonly EarthquakeEvent[]): EarthquakeEvent | null {
  let largest: EarthquakeEvent | null = null;
  for (const event of events) if (largest === null || event.magnitude > largest.magnitude) largest = event;
  return largest;
}

export function popupLines(event: EarthquakeEvent, largest: boolean, language: Language, t: Translate): PopupLine[] {
  const magnitude = magnitudeText(event.magnitude, language);
  const depth = event.depthKm === null ? t('earth.map.popup.depthUnknown') : `${formatFixed(event.depthKm, 1, separatorFor(language))} km`;
  return [
    { value: largest ? `${magnitude} · ${t('earth.map.popup.largest')}` : magnitude, strong: true },
    { label: t('earth.map.popup.time'), value: formatMachineDateTime(event.occurredAt, language) },
    { label: t('earth.map.popup.depth'), value: depth },
    { label: t('earth.map.popup.region'), value: event.region ?? t('earth.region.unknown') },
    { label: t('earth.map.popup.coordinates'), value: `${event.latitude.toFixed(4)}, ${event.longitude.toFixed(4)}` },
    { value: `${t('earth.map.popup.source')}: Veðurstofa Íslands`, small: true },
  ];
}
