// What the card's values are and where they come from: the source and the time
// of the reading on Iceland's clock, its age when it is old, and the station
// that answered when it is not the place itself.
import type { Language } from '../../core/i18n';
import { formatIcelandClockTime, HOUR_MS } from '../../core/time';
import { formatFixed, separatorFor } from '../../core/units/format-number';
import type { WeatherSnapshot } from '../model';

/** A reading older than this says how old it is. */
const AGE_SHOWN_AFTER_MS = HOUR_MS;
/** Closer than this, the station is the place itself. */
const SAME_PLACE_KM = 1;

export interface ReadingTexts {
  source: string;
  station: string;
}

export interface ReadingInput {
  snapshot: WeatherSnapshot | null;
  providerId: string | null;
  /** The nearest station's distance when it was too far to speak for the place. */
  farStationKm: number | null;
  language: Language;
  t: (key: string) => string;
  now?: number;
}

const fill = (text: string, values: Record<string, string>): string =>
  text.replace(/\{(\w+)\}/g, (whole, name: string) => values[name] ?? whole);

function kilometres(km: number, language: Language): string {
  return formatFixed(km, km >= 10 ? 0 : 1, separatorFor(language));
}

export function composeReading(input: ReadingInput): ReadingTexts {
  const { snapshot, providerId, language, t } = input;
  if (!snapshot || !providerId || providerId === 'mock') return { source: '', station: '' };
  const time = formatIcelandClockTime(snapshot.observedAt, language);
  const key = providerId.startsWith('imo') ? 'appShell.reading.imo' : 'appShell.reading.openMeteo';
  let source = fill(t(key), { time });
  const age = (input.now ?? Date.now()) - snapshot.observedAt.getTime();
  if (age > AGE_SHOWN_AFTER_MS) {
    source += ` · ${fill(t('appShell.reading.age'), { hours: String(Math.floor(age / HOUR_MS)) })}`;
  }
  let station = '';
  const answered = snapshot.sourceStation;
  if (answered && answered.distanceKm !== null && answered.distanceKm !== undefined && answered.distanceKm >= SAME_PLACE_KM) {
    station = fill(t('appShell.reading.station'), { name: answered.name, km: kilometres(answered.distanceKm, language) });
  } else if (!answered && input.farStationKm !== null) {
    station = fill(t('common.failure.farStation'), { km: String(Math.round(input.farStationKm)) });
  }
  return { source, station };
}
