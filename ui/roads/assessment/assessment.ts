// The route assessment: red, yellow, green or unknown with its reasons, for
// the whole route, a stretch or one checkpoint. Green needs every kind of
// data, for the whole scope, current: a stretch without road data, an
// unknown road code, old "clear" data or old weather keeps it from green.

import type { JourneyCheckpoint } from '../journey/model';
import { NO_DATA_SOURCE_PREFIX } from './road-conditions';
import {
  conditionText, EVENT_TEXTS, kilometreSpan, LEVEL_TITLES, MISSING_KIND_TEXTS, NO_KNOWN_ISSUES, ON_ROUTE,
  stretchLocationText, UNCONFIRMED_PLACE,
} from './reason-texts';
import type {
  AssessmentLevel, AssessmentReason, CriticalEvent, DataCompleteness, JourneyWeather, OfficialWarning, RoadCondition,
  RouteAssessment,
} from './records';
import { LOW_VISIBILITY_METERS, STRONG_WIND_MS } from './settings';

export interface AssessmentInputs {
  readonly dataCompleteness: DataCompleteness;
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly officialWarnings: readonly OfficialWarning[];
  readonly weather: readonly JourneyWeather[];
  readonly checkpoints: readonly JourneyCheckpoint[];
  readonly scope: { readonly routeStartMeters: number | null; readonly routeEndMeters: number | null };
  /** Route-level verdict reasons: a "warning" one keeps the level at yellow at least, an "info" one from green. */
  readonly verdictReasons?: readonly AssessmentReason[];
}

type Kind = keyof DataCompleteness;
const KINDS: readonly Kind[] = ['roadConditions', 'criticalEvents', 'weather', 'officialWarnings'];

const reason = (
  code: string, message: string, severity: AssessmentReason['severity'], category: AssessmentReason['category'],
  source: { sourceId: string | null; freshness: AssessmentReason['freshness'] } = { sourceId: null, freshness: null },
): AssessmentReason => ({ code, message, severity, category, sourceId: source.sourceId, freshness: source.freshness });

export function assessRoute(input: AssessmentInputs): RouteAssessment {
  const { checkpoints } = input;
  const where = (start: number, end: number): string => stretchLocationText(start, end, checkpoints);
  const weatherPlace = (w: JourneyWeather): string => {
    const checkpoint = checkpoints.find((c) => c.id === w.checkpointId);
    return checkpoint ? `við ${checkpoint.name}` : ON_ROUTE;
  };

  const upcoming = input.officialWarnings
    .filter((w) => w.temporalStatus === 'upcoming')
    .map((w) => reason('upcoming-official-warning', `${w.title} gildir síðar og hefur ekki áhrif á núverandi mat`, 'info', 'official-warning', w));

  const remembered = new Set<string>();
  const eventReason = (e: CriticalEvent, severity: 'critical' | 'warning'): AssessmentReason => {
    remembered.add(e.sourceId);
    const message = e.description.trim() !== '' ? e.description : EVENT_TEXTS[e.type];
    return reason(`critical-event-${e.type}`, `${message} ${where(e.routeStartMeters, e.routeEndMeters)}`, severity, 'critical-event', e);
  };
  const conditionReason = (c: RoadCondition, severity: 'critical' | 'warning'): AssessmentReason => {
    const message = c.description.trim() !== '' ? c.description : conditionText(c.level);
    return reason(`road-condition-${c.level}`, `${message} ${where(c.routeStartMeters, c.routeEndMeters)}`, severity, 'road-condition', c);
  };
  const warningReason = (w: OfficialWarning, severity: 'critical' | 'warning'): AssessmentReason => {
    const place = w.confidence === 'possible' ? UNCONFIRMED_PLACE : where(w.routeStartMeters, w.routeEndMeters);
    return reason('official-warning-active', `${w.title} ${place}`, severity, 'official-warning', w);
  };
  const active = input.officialWarnings.filter((w) => w.temporalStatus === 'active');
  const extreme = (w: OfficialWarning): boolean => (w.officialSeverity ?? '').trim().toLowerCase() === 'extreme';

  const critical: AssessmentReason[] = [
    ...input.criticalEvents.filter((e) => e.impact === 'blocking').map((e) => eventReason(e, 'critical')),
    ...input.criticalEvents.filter((e) => e.type === 'impassable' && e.impact !== 'blocking').map((e) => eventReason(e, 'critical')),
  ];
  critical.push(
    ...input.roadConditions
      .filter((c) => (c.level === 'closed' || c.level === 'impassable') && !remembered.has(c.sourceId))
      .map((c) => conditionReason(c, 'critical')),
    ...active.filter(extreme).map((w) => warningReason(w, 'critical')),
  );

  const warnings: AssessmentReason[] = [];
  if (critical.length === 0) {
    warnings.push(...input.criticalEvents.filter((e) => e.impact === 'caution' || e.impact === 'severe').map((e) => eventReason(e, 'warning')));
    warnings.push(
      ...input.roadConditions
        .filter((c) => (c.level === 'slippery' || c.level === 'snow' || c.level === 'difficult') && !remembered.has(c.sourceId))
        .map((c) => conditionReason(c, 'warning')),
      ...active.filter((w) => !extreme(w)).map((w) => warningReason(w, 'warning')),
    );
    for (const w of input.weather) {
      if (w.windSpeedMs !== null && w.windSpeedMs >= STRONG_WIND_MS) {
        warnings.push(reason('weather-strong-wind', `Hvass vindur ${weatherPlace(w)}`, 'warning', 'weather', w));
      }
      if (w.visibilityMeters !== null && w.visibilityMeters < LOW_VISIBILITY_METERS) {
        warnings.push(reason('weather-low-visibility', `Lítið skyggni ${weatherPlace(w)}`, 'warning', 'weather', w));
      }
    }
    warnings.push(...(input.verdictReasons ?? []).filter((r) => r.severity === 'warning'));
  }

  const missing = KINDS.filter((kind) => input.dataCompleteness[kind] !== 'available').map((kind) =>
    reason(`missing-data-${kind}`, `Ekki næg gögn um ${MISSING_KIND_TEXTS[kind]}`, 'info', 'data-completeness'));
  const gaps = dataGaps(input, where, weatherPlace, remembered);
  const notGreen = [...missing, ...gaps, ...(input.verdictReasons ?? []).filter((r) => r.severity === 'info')];

  let level: AssessmentLevel;
  let reasons: AssessmentReason[];
  if (critical.length > 0) [level, reasons] = ['red', [...critical, ...notGreen, ...upcoming]];
  else if (warnings.length > 0) [level, reasons] = ['yellow', [...warnings, ...notGreen, ...upcoming]];
  else if (notGreen.length > 0) [level, reasons] = ['unknown', [...notGreen, ...upcoming]];
  else [level, reasons] = ['green', [reason('no-known-issues', NO_KNOWN_ISSUES, 'info', null), ...upcoming]];

  return {
    level,
    title: `${LEVEL_TITLES[level]} — ${reasons[0]!.message}`,
    reasons,
    routeStartMeters: input.scope.routeStartMeters,
    routeEndMeters: input.scope.routeEndMeters,
    dataCompleteness: input.dataCompleteness,
  };
}

export const weatherMissing = (name: string): AssessmentReason =>
  reason('weather-missing', `Engin veðurgögn við ${name}`, 'info', 'data-completeness');

/** What is not known, or not known to be current, inside the scope: never read as "no known issues". */
function dataGaps(
  input: AssessmentInputs,
  where: (start: number, end: number) => string,
  weatherPlace: (w: JourneyWeather) => string,
  remembered: ReadonlySet<string>,
): AssessmentReason[] {
  const gaps: AssessmentReason[] = [];
  for (const c of input.roadConditions) {
    if (remembered.has(c.sourceId)) continue;
    const place = where(c.routeStartMeters, c.routeEndMeters);
    if (c.sourceId.startsWith(NO_DATA_SOURCE_PREFIX)) {
      gaps.push(reason('road-condition-no-data', `Engin gögn um færð (${kilometreSpan(c.routeStartMeters, c.routeEndMeters)}) ${place}`, 'info', 'data-completeness', c));
    } else if (c.level === 'unknown') {
      const text = c.description.trim() !== '' ? c.description : conditionText('unknown');
      gaps.push(reason('road-condition-unknown', `Færð óþekkt (${text}) ${place}`, 'info', 'data-completeness', c));
    } else if (c.level === 'clear' && c.freshness !== 'current') {
      gaps.push(reason('road-condition-not-current', `Færðarupplýsingar ekki nýlegar ${place}`, 'info', 'data-completeness', c));
    }
  }
  if (input.dataCompleteness.weather === 'available') {
    const { routeStartMeters: start, routeEndMeters: end } = input.scope;
    const needed = input.checkpoints.filter((c) =>
      start === null || end === null || (c.routePositionMeters >= start && c.routePositionMeters <= end));
    for (const c of needed) {
      if (!input.weather.some((w) => w.checkpointId === c.id)) gaps.push(weatherMissing(c.name));
    }
  }
  for (const w of input.weather) {
    if (w.freshness !== 'current') gaps.push(reason('weather-not-current', `Veðurgögn ekki nýleg ${weatherPlace(w)}`, 'info', 'data-completeness', w));
  }
  return gaps;
}
