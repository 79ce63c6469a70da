// Popup bodies of the route map, built from DOM nodes: a checkpoint's place,
// local warning, weather and road condition; a verified closed line's road.
import { formatFixed, separatorFor } from '../../core/units';
import type { Language } from '../../core/i18n';
import { formatIcelandDayTime } from '../../hazards/shared/iceland-dates';
import type { JourneyCheckpoint } from '../journey/model';
import type { RoadCondition } from '../assessment/records';
import { ageText, assessmentTitle, CONDITION_TEXTS, type CheckpointLocalData, type Translate } from '../view';
import type { VerifiedClosedLine } from './closure-verification';
import { knownCondition } from './route-map-parts';

export interface PopupTexts {
  readonly t: Translate;
  readonly language: Language;
  readonly names: readonly string[];
  readonly now: number;
}

function line(tag: string, className: string, text: string): HTMLElement {
  const element = document.createElement(tag);
  element.className = className;
  element.textContent = text;
  return element;
}

/** Compares condition names without case or accents ("Hálka" = "halka"). */
const plain = (text: string): string => text.normalize('NFD').replace(/\p{M}/gu, '').trim().toLowerCase();

function conditionLines(texts: PopupTexts, condition: RoadCondition | null): HTMLElement[] {
  const { t } = texts;
  if (!condition) return [line('p', 'frelka-route-popup__road', t('journey.map.popup.roadUnavailable'))];
  const name = t(CONDITION_TEXTS[condition.level].key);
  const road = document.createElement('p');
  road.className = 'frelka-route-popup__road';
  road.append(`${t('journey.map.popup.roadCondition')}: `, line('strong', 'frelka-route-popup__condition', name));
  const lines: HTMLElement[] = [road];
  const description = condition.description.trim();
  if (description !== '' && plain(description) !== plain(name)) lines.push(line('p', 'frelka-route-popup__description', description));
  if (condition.freshness === 'stale') {
    const age = ageText(condition.recordedAt, t, texts.now);
    if (age) lines.push(line('p', 'frelka-route-popup__age', age));
  }
  lines.push(line('small', 'frelka-route-popup__source', `${t('journey.map.popup.roadSource')}: ${condition.source}`));
  return lines;
}

export function checkpointPopup(texts: PopupTexts, checkpoint: JourneyCheckpoint, origin: string, local: CheckpointLocalData): HTMLElement {
  const { t, language } = texts;
  const separator = separatorFor(language);
  const one = (value: number): string => formatFixed(value, 1, separator);
  const body = document.createElement('div');
  body.className = 'frelka-route-popup';
  body.dataset.frelkaMapPopup = checkpoint.id;
  body.append(
    line('strong', 'frelka-route-popup__name', checkpoint.name),
    line('p', 'frelka-route-popup__position', `${Math.round(checkpoint.distanceFromStartMeters / 1000)} km ${t('journey.map.popup.from')} ${origin}`),
  );
  const { level, reasons } = local.assessment;
  if (level === 'red' || level === 'yellow') {
    const warning = line('p', `frelka-route-popup__warning frelka-route-popup__warning--${level}`,
      `${t('journey.map.popup.localWarning')}: ${assessmentTitle(level, reasons, t, texts.names)}`);
    body.append(warning);
  }
  const weather = local.weather[0];
  if (weather) {
    const lines: string[] = [];
    if (weather.temperatureCelsius !== null && Number.isFinite(weather.temperatureCelsius)) lines.push(`${t('journey.map.popup.temperature')}: ${one(weather.temperatureCelsius)} °C`);
    if (weather.windSpeedMs !== null && Number.isFinite(weather.windSpeedMs) && weather.windSpeedMs >= 0) {
      const direction = weather.windDirectionDegrees !== null && Number.isFinite(weather.windDirectionDegrees) ? ` (${Math.round(weather.windDirectionDegrees)}°)` : '';
      lines.push(`${t('journey.map.popup.wind')}: ${one(weather.windSpeedMs)} m/s${direction}`);
    }
    if (weather.windGustMs !== null && Number.isFinite(weather.windGustMs) && weather.windGustMs >= 0) lines.push(`${t('journey.map.popup.gusts')}: ${one(weather.windGustMs)} m/s`);
    if (weather.weatherDescription?.trim()) lines.push(`${t('journey.map.popup.weather')}: ${weather.weatherDescription.trim()}`);
    if (weather.precipitationMm !== null && weather.precipitationMm > 0) lines.push(`${t('journey.map.popup.precipitation')}: ${one(weather.precipitationMm)} mm`);
    if (weather.freshness === 'stale') {
      const age = ageText(weather.fetchedAt, t, texts.now);
      if (age) lines.push(age);
    }
    body.append(...lines.map((text) => line('p', 'frelka-route-popup__weather', text)),
      line('small', 'frelka-route-popup__source', `${t('journey.map.popup.weatherSource')}: ${weather.source}`));
  } else {
    body.append(line('em', 'frelka-route-popup__weather-unavailable', t('journey.map.popup.weatherUnavailable')));
  }
  body.append(document.createElement('hr'), ...conditionLines(texts, knownCondition(local.roadConditions)));
  return body;
}

export function closedLinePopup(texts: PopupTexts, closed: Pick<VerifiedClosedLine, 'status' | 'roadNumber' | 'exportedAt'>): HTMLElement {
  const { t, language } = texts;
  const body = document.createElement('div');
  body.className = 'frelka-route-popup frelka-route-popup--closed';
  const heading = document.createElement('p');
  heading.append(
    line('strong', 'frelka-route-popup__condition', t(closed.status === 'Ófært' ? 'journey.roadCondition.impassable' : 'journey.roadCondition.closed')),
    ` – ${t('journey.map.popup.road')} ${closed.roadNumber.trim() || t('journey.map.popup.unknownRoad')}`,
  );
  const exported = Date.parse(closed.exportedAt);
  const updated = Number.isFinite(exported)
    ? ` · ${t('journey.map.popup.updated')} ${formatIcelandDayTime(exported, language)}`
    : '';
  body.append(heading, line('small', 'frelka-route-popup__source', `${t('journey.map.popup.source')}: Vegagerðin${updated}`));
  return body;
}
