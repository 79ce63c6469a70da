// The two verdict chips and the conditions notice. A chip that says the route
// is unusual or unfit for cars also says why, in the user's language.
import type { JourneyResult } from '../journey/model';
import type { RouteQualityVerdict, VehicleSuitabilityVerdict } from '../assessment/records';
import { formatFixed, separatorFor } from '../../core/units';
import { distanceText } from './formats';
import { keyed, type ViewContext } from './view-context';

type ChipStatus = 'ok' | 'suspicious' | 'pass' | 'fail' | 'unknown' | 'unavailable';

const MARKS: Readonly<Record<ChipStatus, string>> = {
  ok: '🟢', suspicious: '🟡', pass: '🟢', fail: '🔴', unknown: '⚪', unavailable: '⚪',
};

const QUALITY_TEXT: Readonly<Record<string, string>> = {
  ok: 'journey.result.ok', suspicious: 'journey.result.suspicious', unknown: 'journey.result.unknown', unavailable: 'journey.result.unavailable',
};

const SUITABILITY_TEXT: Readonly<Record<string, string>> = {
  pass: 'journey.result.carSuitable', fail: 'journey.result.carUnsuitable', unknown: 'journey.result.unknown', unavailable: 'journey.result.unavailable',
};

export function routeQualityStatus(result: JourneyResult): ChipStatus {
  return result.routeQualityAvailability === 'available' && result.routeQuality ? result.routeQuality.status : 'unavailable';
}

export function suitabilityStatus(result: JourneyResult): ChipStatus {
  return result.vegagerdinValidationAvailability === 'available' && result.vegagerdinValidation ? result.vegagerdinValidation.status : 'unavailable';
}

function detourExplanation(context: ViewContext, verdict: RouteQualityVerdict): string {
  const reason = verdict.reasons.find((candidate) => candidate.code === 'dominant-road-interruption');
  const [road, ...via] = reason?.roadNumbers ?? [];
  if (!reason || !road || via.length === 0 || reason.detourMeters === undefined) return context.t('journey.result.detourUnknown');
  return context.t('journey.result.detour', {
    road, via: via.join(', '), distance: distanceText(reason.detourMeters, context.units, context.language),
  });
}

function unsuitableExplanation(context: ViewContext, verdict: VehicleSuitabilityVerdict): string {
  if (!Number.isFinite(verdict.unsuitableDistanceMeters) || !Number.isFinite(verdict.unsuitableRatio)) {
    return context.t('journey.result.unsuitableUnknown');
  }
  return context.t('journey.result.unsuitable', {
    distance: distanceText(verdict.unsuitableDistanceMeters, context.units, context.language),
    percent: formatFixed(verdict.unsuitableRatio * 100, 1, separatorFor(context.language)),
  });
}

function chip(context: ViewContext, attribute: string, status: ChipStatus, labelKey: string, statusKey: string, explanation: string | null): HTMLElement {
  const element = document.createElement('span');
  element.className = `journey-verdict-chip journey-verdict-chip--${status}`;
  element.setAttribute(attribute, '');
  element.dataset.journeyVerdictStatus = status;
  const main = document.createElement('span');
  main.className = 'journey-verdict-chip__main';
  main.append(`${MARKS[status]} `, keyed(context, labelKey, 'journey-verdict-chip__label'), ': ', keyed(context, statusKey, 'journey-verdict-chip__status'));
  element.append(main);
  if (explanation) {
    const detail = document.createElement('span');
    detail.className = 'journey-verdict-chip__detail';
    detail.dataset.journeyVerdictExplanation = '';
    detail.textContent = explanation;
    element.append(detail);
    element.title = explanation;
  }
  return element;
}

export function verdictChips(context: ViewContext, result: JourneyResult): HTMLElement[] {
  const quality = routeQualityStatus(result);
  const suitability = suitabilityStatus(result);
  return [
    chip(context, 'data-journey-route-quality-chip', quality, 'journey.result.routeQuality', QUALITY_TEXT[quality]!,
      quality === 'suspicious' && result.routeQuality ? detourExplanation(context, result.routeQuality) : null),
    chip(context, 'data-journey-vegagerdin-validation-chip', suitability, 'journey.result.roadClassification', SUITABILITY_TEXT[suitability]!,
      suitability === 'fail' && result.vegagerdinValidation ? unsuitableExplanation(context, result.vegagerdinValidation) : null),
  ];
}

/** The notice's sentences; empty when nothing is incomplete or uncertain. */
export function conditionsNotice(context: ViewContext, result: JourneyResult): string {
  const texts: string[] = [];
  const kinds = [result.roadConditionsAvailability, result.criticalEventsAvailability, result.weatherAvailability, result.officialWarningsAvailability];
  if (kinds.includes('partial')) texts.push(context.t('journey.notice.partialData'));
  const quality = result.routeQuality?.status;
  if (quality === 'suspicious' || quality === 'unknown') texts.push(context.t('journey.notice.routeQualityUncertain'));
  const suitability = result.vegagerdinValidation?.status;
  if (suitability === 'fail' || suitability === 'unknown') texts.push(context.t('journey.notice.vehicleValidationUncertain'));
  return texts.join(' ');
}

/** The availability and verdict attributes of the result section. */
export function writeResultAttributes(section: HTMLElement, result: JourneyResult): void {
  Object.assign(section.dataset, {
    journeyRoadConditionsAvailability: result.roadConditionsAvailability,
    journeyCriticalEventsAvailability: result.criticalEventsAvailability,
    journeyWeatherAvailability: result.weatherAvailability,
    journeyOfficialWarningsAvailability: result.officialWarningsAvailability,
    journeyRouteQualityAvailability: result.routeQualityAvailability,
    journeyVegagerdinValidationAvailability: result.vegagerdinValidationAvailability,
  });
  if (result.routeQuality) section.dataset.journeyRouteQuality = result.routeQuality.status;
  else delete section.dataset.journeyRouteQuality;
  if (result.vegagerdinValidation) section.dataset.journeyVegagerdinValidation = result.vegagerdinValidation.status;
  else delete section.dataset.journeyVegagerdinValidation;
}
