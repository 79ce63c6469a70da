// How the card words a snapshot in the user's language. The summary is built
// in Icelandic; its fixed texts and its area/type prefixes are swapped for the
// language's own, while area and event names stay as the service sent them.
import type { LocalizationStore } from '../../core/i18n/localization-store';
import type { Language } from '../../core/i18n/types';
import { formatWeekdayTime } from '../shared/iceland-dates';
import {
  DEFAULT_DESCRIPTION, DEFAULT_TITLE, NO_WARNINGS_DESCRIPTION, NO_WARNINGS_TITLE, type WarningCounts, type WeatherAlertSnapshot,
} from './weather-alert-types';

type Texts = Pick<LocalizationStore, 't'>;

export type WarningMapProblem = 'noWarnings' | 'noGeometry' | 'unavailable';

export const MAP_BUTTON_TEXTS: Record<Language, { button: string; busy: string } & Record<WarningMapProblem, string>> = {
  is: {
    button: 'Sýna veðurviðvaranir á korti',
    busy: 'Sæki viðvörunarsvæði…',
    noWarnings: 'Engar veðurviðvaranir fundust í nýjustu CAP-svörun. Það staðfestir ekki að engin hætta sé.',
    noGeometry: 'Opinber svæðishnit vantar fyrir þessar viðvaranir. Upplýsingarnar hér að ofan gilda áfram.',
    unavailable: 'Ekki tókst að staðfesta viðvörunarsvæðin eða opna kortið. Reyndu aftur; viðvörunin hér að ofan er áfram sýnileg.',
  },
  en: {
    button: 'Show weather warnings on map',
    busy: 'Loading warning areas…',
    noWarnings: 'No weather warnings were returned in the latest CAP response. This is not confirmation of safe conditions.',
    noGeometry: 'Official map coordinates are unavailable for these warnings. The warning information above remains valid.',
    unavailable: 'Could not verify warning areas or load the map. Please try again; the warning information above remains visible.',
  },
};

export function countsTotal(counts: WarningCounts | undefined): number {
  return counts ? counts.current + counts.upcoming + counts.unknown : 0;
}

export function levelText(snapshot: WeatherAlertSnapshot, texts: Texts): string {
  const base = texts.t(`weatherAlerts.level.${snapshot.level}`);
  if (snapshot.highestWarningStatus === 'upcoming') return base + texts.t('weatherAlerts.level.upcomingSuffix');
  if (snapshot.highestWarningStatus === 'unknown') return base + texts.t('weatherAlerts.level.unknownSuffix');
  return base;
}

/** "Gildandi: 1 · Væntanlegar: 1[ · Óstaðfestur gildistími: n]", or null when there is nothing to count. */
export function countsText(counts: WarningCounts | undefined, texts: Texts): string | null {
  if (!counts || countsTotal(counts) === 0) return null;
  let line = `${texts.t('weatherAlerts.counts.current')}: ${counts.current} · ${texts.t('weatherAlerts.counts.upcoming')}: ${counts.upcoming}`;
  if (counts.unknown > 0) line += ` · ${texts.t('weatherAlerts.counts.unknown')}: ${counts.unknown}`;
  return line;
}

export function titleText(snapshot: WeatherAlertSnapshot, texts: Texts): string {
  const total = countsTotal(snapshot.warningCounts);
  if (total > 1) return texts.t('weatherAlerts.warning.manyTitle', { count: total });
  if (snapshot.title === NO_WARNINGS_TITLE) return texts.t('weatherAlerts.noAlerts.title');
  if (snapshot.title === DEFAULT_TITLE) return texts.t('weatherAlerts.warning.defaultTitle');
  return snapshot.title;
}

export function descriptionText(snapshot: WeatherAlertSnapshot, texts: Texts, language: Language): string {
  const description = snapshot.description;
  if (description === NO_WARNINGS_DESCRIPTION) return texts.t('weatherAlerts.noAlerts.description');
  if (description === DEFAULT_DESCRIPTION) return texts.t('weatherAlerts.warning.defaultDescription');
  if (language === 'is') return description;
  const areas = `${texts.t('weatherAlerts.description.areas')}: `;
  const types = `${texts.t('weatherAlerts.description.types')}: `;
  return description
    .replace(/^Svæði: /, areas)
    .replace(/(^| )Tegundir: /, (_, lead: string) => lead + types)
    .replace(/ og (\d+) til viðbótar/, (_, count: string) => ` ${texts.t('weatherAlerts.description.more', { count })}`);
}

export function periodText(snapshot: WeatherAlertSnapshot, texts: Texts, language: Language): string {
  if (!snapshot.validFrom && !snapshot.validTo) return texts.t('weatherAlerts.period.none');
  return `${formatWeekdayTime(snapshot.validFrom, language)} – ${formatWeekdayTime(snapshot.validTo, language)}`;
}
