// The coming night as a small chart: per hour a score bar rising from the
// baseline and the cloud cover hanging beneath it. The exact numbers stay in
// the DOM as text for screen readers.
import type { Language } from '../../core/i18n/types';
import { clockText, oneDecimal } from './aurora-format';
import type { AuroraTimelinePoint } from './aurora-types';

export interface ChartTexts {
  language: Language;
  clouds: string;
}

export function buildTimelinePoint(doc: Document, point: AuroraTimelinePoint, texts: ChartTexts): HTMLElement {
  const article = doc.createElement('article');
  article.className = 'aurora-timeline-point';
  article.dataset.score = String(point.score);
  if (point.score >= 40) article.dataset.band = point.score >= 60 ? 'good' : 'fair';

  const time = doc.createElement('time');
  time.dateTime = point.time.toISOString();
  time.textContent = clockText(point.time, texts.language);

  const bar = doc.createElement('span');
  bar.className = 'aurora-timeline-bar';
  bar.setAttribute('aria-hidden', 'true');
  bar.style.setProperty('--aurora-point-score', `${Math.min(100, Math.max(0, point.score))}%`);

  const cloud = doc.createElement('span');
  cloud.className = 'aurora-timeline-cloud';
  cloud.setAttribute('aria-hidden', 'true');
  cloud.style.setProperty('--aurora-point-cloud', `${Math.round(point.cloudCover)}%`);

  const score = doc.createElement('strong');
  score.textContent = String(point.score);

  const details = doc.createElement('span');
  details.className = 'aurora-timeline-details';
  details.textContent = `KP ${oneDecimal(point.kpIndex, texts.language)} · ${Math.round(point.cloudCover)}% ${texts.clouds}`;

  article.append(time, bar, cloud, score, details);
  return article;
}
