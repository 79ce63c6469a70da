// The route map's DOM parts: condition colours, checkpoint markers with their
// badges, the legend and the closure notice. Service text is always text.
import type { AssessmentLevel, RoadCondition, RoadConditionLevel } from '../assessment/records';
import { NO_DATA_SOURCE_PREFIX } from '../assessment';
import type { JourneyResult } from '../journey/model';
import type { Translate } from '../view';
import { VISIBILITY_TEXTS } from './route-map.i18n';
import type { Language } from '../../core/i18n';

export const NO_DATA_COLOUR = '#9aa6b2';
export const DESTINATION_COLOUR = '#63d7ff';
export const CONDITION_COLOURS: Readonly<Record<RoadConditionLevel, string>> = {
  clear: '#41d17d', wet: '#ffd166', slippery: '#ffd166', snow: '#ffd166', difficult: '#ff9f43',
  impassable: '#ff5d5d', closed: '#ff5d5d', unknown: NO_DATA_COLOUR,
};

/** A condition that says something about the road at this point (not a stretch marked as having no data). */
export function knownCondition(conditions: readonly RoadCondition[]): RoadCondition | null {
  return conditions.find((condition) => !condition.sourceId.startsWith(NO_DATA_SOURCE_PREFIX)) ?? null;
}

export function markerElement(colour: string, level: RoadConditionLevel | 'none', checkpointId: string): HTMLElement {
  const marker = document.createElement('div');
  marker.className = 'frelka-route-marker';
  marker.dataset.checkpointId = checkpointId;
  marker.dataset.conditionLevel = level;
  marker.style.background = colour;
  return marker;
}

/** The round "!" at the marker's upper right for a yellow or red local assessment. */
export function badgeElement(level: AssessmentLevel, title: string): HTMLElement | null {
  if (level !== 'red' && level !== 'yellow') return null;
  const badge = document.createElement('span');
  badge.className = `frelka-route-marker__badge frelka-route-marker__badge--${level}`;
  badge.dataset.frelkaMapBadge = level;
  badge.textContent = '!';
  badge.title = title;
  badge.setAttribute('aria-label', title);
  return badge;
}

const LEGEND_ROWS: readonly [string, string][] = [
  ['#41d17d', 'journey.map.legend.clear'],
  ['#ffd166', 'journey.map.legend.wetSnow'],
  ['#ff9f43', 'journey.map.legend.difficult'],
  ['#ff5d5d', 'journey.map.legend.closed'],
  [NO_DATA_COLOUR, 'journey.map.legend.missing'],
];

export function fillLegend(legend: HTMLElement, t: Translate, language: Language, visibility: boolean): void {
  legend.dataset.frelkaMapLegend = '';
  const rows: HTMLElement[] = [];
  if (visibility) {
    const row = document.createElement('p');
    row.className = 'frelka-route-legend__row frelka-route-legend__route';
    row.dataset.frelkaRouteSelection = '';
    const sample = document.createElement('span');
    sample.className = 'frelka-route-legend__route-sample';
    row.append(sample, VISIBILITY_TEXTS[language].legend);
    rows.push(row);
  }
  for (const [colour, key] of LEGEND_ROWS) {
    const row = document.createElement('p');
    row.className = 'frelka-route-legend__row';
    const dot = document.createElement('span');
    dot.className = 'frelka-route-legend__dot';
    dot.style.background = colour;
    row.append(dot, t(key));
    rows.push(row);
  }
  const warning = document.createElement('p');
  warning.className = 'frelka-route-legend__row';
  const mark = document.createElement('span');
  mark.className = 'frelka-route-marker__badge frelka-route-marker__badge--yellow frelka-route-legend__badge';
  mark.textContent = '!';
  warning.append(mark, t('journey.map.legend.localWarning'));
  rows.push(warning);
  legend.replaceChildren(...rows);
}

export type NoticeConfidence = 'confirmed-current' | 'uncertain';

/** Whether the result carries a closure at all, and whether every one is confirmed and current. */
export function closureConfidence(result: JourneyResult): NoticeConfidence | null {
  const records = [
    ...result.criticalEvents.filter((event) => event.type === 'road-closed' || event.type === 'impassable'),
    ...result.roadConditions.filter((condition) => condition.level === 'closed' || condition.level === 'impassable'),
  ];
  if (records.length === 0) return null;
  return records.every((record) => record.confidence === 'confirmed' && record.freshness === 'current') ? 'confirmed-current' : 'uncertain';
}

export interface NoticeTexts {
  readonly t: Translate;
  readonly language: Language;
  readonly visibility: boolean;
}

/** The notice for the result's closures; null when it has none. Verified lines replace its wording. */
export function closureNotice(result: JourneyResult, texts: NoticeTexts, verifiedCount = 0): HTMLElement | null {
  const confidence = closureConfidence(result);
  if (!confidence) return null;
  const { t, language, visibility } = texts;
  const notice = document.createElement('div');
  notice.className = `frelka-route-notice frelka-route-notice--${confidence}`;
  notice.setAttribute('role', 'alert');
  notice.dataset.frelkaMapClosureNotice = '';
  notice.dataset.frelkaMapClosureConfidence = confidence;
  const title = document.createElement('strong');
  title.className = 'frelka-route-notice__title';
  const detail = document.createElement('p');
  detail.className = 'frelka-route-notice__detail';
  if (verifiedCount > 0) {
    notice.dataset.frelkaMapVerifiedClosureCount = String(verifiedCount);
    title.textContent = `🔴 ${t('journey.map.notice.verifiedTitle')}`;
    detail.textContent = visibility ? VISIBILITY_TEXTS[language].verified : t('journey.map.notice.verifiedDetail');
  } else if (confidence === 'confirmed-current') {
    title.textContent = `🔴 ${t('journey.map.notice.confirmedTitle')}`;
    detail.textContent = t('journey.map.notice.confirmedDetail');
  } else {
    title.textContent = `⚠ ${t('journey.map.notice.uncertainTitle')}`;
    detail.textContent = visibility ? VISIBILITY_TEXTS[language].uncertain : t('journey.map.notice.uncertainDetail');
  }
  notice.append(title, detail);
  return notice;
}
