// Drawing the regional avalanche forecasts: one article per region, in the
// fixed order, whatever came back for it.
import type { Language } from '../../core/i18n/types';
import { formatIcelandDateUtc } from '../shared/iceland-dates';
import { REGIONAL_TEXTS } from './ofanflod-texts';
import { AVALANCHE_REGIONS, daysInForce, type RegionalAvalancheForecast } from './regional-avalanche-forecast';
import type { RegionalResult } from './regional-avalanche-provider';
import { sourceLink } from './source-link';

export interface RegionalDrawing {
  loading: boolean;
  fetchedAt: Date | null;
  results: ReadonlyMap<string, RegionalResult>;
  language: Language;
  now: number;
}

function line(doc: Document, className: string, text: string): HTMLParagraphElement {
  const element = doc.createElement('p');
  element.className = className;
  element.textContent = text;
  return element;
}

function forecastLines(doc: Document, forecast: RegionalAvalancheForecast, language: Language, now: number): HTMLElement[] {
  const texts = REGIONAL_TEXTS[language];
  const date = (time: Date) => formatIcelandDateUtc(time, language);
  const days = daysInForce(forecast, now);
  if (days.length === 0) return [line(doc, 'regional-avalanche-no-forecast', texts.noForecast)];
  const parts: HTMLElement[] = [
    line(doc, 'regional-avalanche-issued', `${texts.issued}: ${date(forecast.issued)}`),
    line(doc, 'regional-avalanche-validity', `${texts.validity}: ${date(forecast.from)} – ${date(forecast.to)}`),
    line(doc, 'regional-avalanche-retrieved', `${texts.retrieved}: ${date(forecast.retrievedAt)}`),
  ];
  if (forecast.summary) parts.push(line(doc, 'regional-avalanche-summary', forecast.summary));
  const list = doc.createElement('ul');
  list.className = 'regional-avalanche-days';
  for (const day of days) {
    const start = new Date(Math.max(day.from.getTime(), forecast.from.getTime()));
    const end = new Date(Math.min(day.to.getTime(), forecast.to.getTime()));
    const item = doc.createElement('li');
    item.className = 'regional-avalanche-day';
    item.dataset.dangerLevel = day.level === null ? 'unavailable' : String(day.level);
    const label = day.level === null ? texts.noForecast : `${day.level}/5 — ${texts.levels[day.level - 1]}`;
    item.textContent = `${date(start)} – ${date(end)}: ${label}`;
    list.append(item);
  }
  parts.push(list);
  return parts;
}

export function drawRegionalForecasts(section: HTMLElement, drawing: RegionalDrawing): void {
  const doc = section.ownerDocument;
  const { language, now } = drawing;
  const texts = REGIONAL_TEXTS[language];
  const heading = doc.createElement('h3');
  heading.id = 'regional-avalanche-heading';
  heading.textContent = texts.heading;
  const parts: HTMLElement[] = [heading, line(doc, 'regional-avalanche-note', texts.note)];
  if (drawing.loading) {
    const status = line(doc, 'regional-avalanche-status', texts.loading);
    status.setAttribute('role', 'status');
    parts.push(status);
  } else if (drawing.fetchedAt) {
    parts.push(line(doc, 'regional-avalanche-checked', `${texts.checked}: ${formatIcelandDateUtc(drawing.fetchedAt, language)}`));
    const regions = doc.createElement('div');
    regions.className = 'regional-avalanche-regions';
    parts.push(regions);
    for (const region of AVALANCHE_REGIONS) {
      const result = drawing.results.get(region.code);
      const article = doc.createElement('article');
      article.className = 'ofanflod-dashboard-notice regional-avalanche-region';
      article.dataset.region = region.code;
      article.dataset.result = result?.kind ?? 'failed';
      const name = doc.createElement('h4');
      name.textContent = result?.kind === 'forecast' ? result.forecast.regionName : region[language];
      article.append(name);
      if (result?.kind === 'forecast') article.append(...forecastLines(doc, result.forecast, language, now));
      else if (result?.kind === 'none') article.append(line(doc, 'regional-avalanche-no-forecast', texts.noForecast));
      else article.append(line(doc, 'regional-avalanche-unavailable', texts.unavailable));
      regions.append(article);
    }
  }
  parts.push(sourceLink(doc, texts.source, language, 'regional-avalanche-source'));
  section.replaceChildren(...parts);
}
