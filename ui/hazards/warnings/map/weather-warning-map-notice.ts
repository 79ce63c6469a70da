// The popup of the warning map: one notice per warning covering the clicked
// point, built from DOM nodes so service text stays text.
import type { Language } from '../../../core/i18n/types';
import { formatIcelandDayTime } from '../../shared/iceland-dates';
import type { LanguagePair, WeatherWarning } from './active-weather-warnings';
import { WARNING_MAP_TEXTS } from './weather-warning-map-texts';

function pick(pair: LanguagePair, language: Language): string | undefined {
  return (language === 'en' ? pair.en : pair.is) ?? pair.is ?? pair.en;
}

function line(doc: Document, tag: 'p' | 'strong' | 'h3', text: string, className?: string): HTMLElement {
  const element = doc.createElement(tag);
  if (className) element.className = className;
  element.textContent = text;
  return element;
}

export function buildWarningNotice(doc: Document, warning: WeatherWarning, language: Language): HTMLElement {
  const texts = WARNING_MAP_TEXTS[language];
  const section = doc.createElement('section');
  section.className = 'weather-warning-map-notice';
  section.dataset.level = warning.color;
  section.append(
    line(doc, 'strong', `${texts[warning.color]} · ${texts[warning.timing]}`),
    line(doc, 'h3', pick(warning.title, language) ?? (language === 'en' ? warning.event.en : warning.event.is) ?? texts.heading),
  );
  const event = pick(warning.event, language);
  if (event) section.append(line(doc, 'p', `${texts.event}: ${event}`));
  const description = pick(warning.description, language);
  if (description) section.append(line(doc, 'p', description, 'weather-warning-map-notice__description'));
  const areas = language === 'en' && warning.areas.en.length > 0 ? warning.areas.en : warning.areas.is.length > 0 ? warning.areas.is : warning.areas.en;
  section.append(
    line(doc, 'p', `${texts.area}: ${areas.length > 0 ? areas.join(', ') : texts.noArea}`),
    line(doc, 'p', `${texts.period}: ${formatIcelandDayTime(warning.onset, language)} – ${formatIcelandDayTime(warning.expires, language)}`),
  );
  if (warning.colorSource === 'severity') section.append(line(doc, 'p', texts.estimated, 'weather-warning-map-notice__estimated'));
  return section;
}

export function buildWarningPopup(doc: Document, warnings: readonly WeatherWarning[], language: Language): HTMLElement {
  const body = doc.createElement('div');
  body.className = 'weather-warning-map-popup';
  body.append(...warnings.map((warning) => buildWarningNotice(doc, warning, language)));
  return body;
}
