// One landslide or avalanche notice as an article of the section.
import type { Language } from '../../core/i18n/types';
import { formatIcelandDateUtc } from '../shared/iceland-dates';
import { inLanguage, OFANFLOD_TEXTS, ofanflodLevel } from './ofanflod-texts';
import type { OfanflodEntry } from './ofanflod-types';
import { sourceLink } from './source-link';

function line(doc: Document, className: string, text: string): HTMLParagraphElement {
  const element = doc.createElement('p');
  element.className = className;
  element.textContent = text;
  return element;
}

/** The article; `onMap` is called with the button when the entry has polygons. */
export function buildNoticeArticle(
  doc: Document,
  entry: OfanflodEntry,
  language: Language,
  onMap: (button: HTMLButtonElement) => void,
): HTMLElement {
  const texts = OFANFLOD_TEXTS[language];
  const { notice } = entry;
  const level = ofanflodLevel(notice.color);
  const article = doc.createElement('article');
  article.className = 'ofanflod-dashboard-notice';
  article.dataset.level = level;
  article.dataset.kind = notice.kind;
  article.dataset.timing = entry.timing;

  const badge = doc.createElement('p');
  badge.className = 'ofanflod-dashboard-badge';
  const colour = doc.createElement('span');
  colour.className = 'ofanflod-dashboard-level';
  colour.textContent = texts[level];
  const timing = doc.createElement('span');
  timing.className = 'ofanflod-dashboard-timing';
  timing.textContent = texts[entry.timing];
  badge.append(colour, timing);

  const title = doc.createElement('h4');
  title.textContent = inLanguage(notice.title, language) ?? texts.heading;
  article.append(badge, line(doc, 'ofanflod-dashboard-kind', texts[notice.kind]), title);
  const description = inLanguage(notice.description, language);
  if (description) article.append(line(doc, 'ofanflod-dashboard-description', description));
  const area = language === 'en' ? notice.areas.en ?? notice.areas.is : notice.areas.is ?? notice.areas.en;
  article.append(
    line(doc, 'ofanflod-dashboard-area', area?.name ?? texts.areaUnknown),
    line(doc, 'ofanflod-dashboard-period', `${texts.period}: ${formatIcelandDateUtc(notice.onset, language)} – ${formatIcelandDateUtc(notice.expires, language)}`),
    line(doc, 'ofanflod-dashboard-sent', `${texts.updated}: ${formatIcelandDateUtc(notice.sent, language)}`),
  );
  if (entry.polygons.length > 0) {
    const button = doc.createElement('button');
    button.type = 'button';
    button.className = 'ofanflod-dashboard-map-button';
    button.textContent = texts.showMap;
    button.addEventListener('click', () => onMap(button));
    article.append(button);
  } else {
    article.append(line(doc, 'ofanflod-dashboard-no-geometry', texts.noGeometry));
  }
  article.append(sourceLink(doc, `${texts.source} ↗`, language, 'ofanflod-dashboard-source'));
  return article;
}
