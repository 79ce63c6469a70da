// The small slots at a checkpoint: road condition, closures, weather, the
// caravan wind advisory and warnings, from the first record of each kind.
import type { CriticalEvent, Freshness, JourneyWeather, OfficialWarning, RoadCondition } from '../assessment/records';
import { caravanAdvisoryElement } from './caravan-advisory';
import type { CheckpointLocalData } from './checkpoint-data';
import { ageText, weatherSummary } from './formats';
import { CONDITION_TEXTS, describedAs, EVENT_TEXTS } from './reason-text';
import { keyed, type ViewContext } from './view-context';

const SLOT = 'journey-timeline-node__future-slot';

function slot(name: string, ...modifiers: string[]): HTMLSpanElement {
  const element = document.createElement('span');
  element.className = [SLOT, ...modifiers.map((modifier) => `${SLOT}--${modifier}`)].join(' ');
  element.dataset.journeyFutureSlot = name;
  return element;
}

/** The label alone, then ": —", since a missing record is not a clear road. */
function emptySlot(context: ViewContext, name: string, key: string): HTMLSpanElement {
  const element = slot(name);
  element.dataset.journeyFutureSlotEmpty = 'true';
  element.append(keyed(context, key), `: ${context.t('journey.result.noData')}`);
  return element;
}

/** " · fyrir 4 klst." for data past its freshness limit. */
function ageSuffix(context: ViewContext, freshness: Freshness, time: string | null): string {
  if (freshness !== 'stale') return '';
  const age = ageText(time, context.t, context.now);
  return age ? ` · ${age}` : '';
}

/** A translated value carries its key; the source's own words are plain text. */
const value = (context: ViewContext, shown: { key: string } | { text: string }): Node | string =>
  ('key' in shown ? keyed(context, shown.key) : shown.text);

function roadSlot(context: ViewContext, record: RoadCondition | undefined): HTMLElement {
  if (!record) return emptySlot(context, 'road-condition', 'journey.result.roadConditions');
  const element = slot('road-condition', 'filled');
  Object.assign(element.dataset, {
    journeyRoadConditionLevel: record.level,
    journeyRoadConditionConfidence: record.confidence,
    journeyRoadConditionFreshness: record.freshness,
  });
  element.append(keyed(context, 'journey.result.roadConditions'), ': ', value(context, describedAs(record.description, CONDITION_TEXTS[record.level])), ageSuffix(context, record.freshness, record.recordedAt));
  return element;
}

function closureSlot(context: ViewContext, record: CriticalEvent | undefined): HTMLElement {
  if (!record) return emptySlot(context, 'closures', 'journey.result.closures');
  const element = slot('closures', 'filled', 'critical');
  Object.assign(element.dataset, {
    journeyCriticalEventType: record.type,
    journeyCriticalEventImpact: record.impact,
    journeyCriticalEventConfidence: record.confidence,
  });
  element.append(keyed(context, 'journey.result.closures'), ': ', value(context, describedAs(record.description, EVENT_TEXTS[record.type])), ageSuffix(context, record.freshness, record.recordedAt));
  return element;
}

function weatherSlot(context: ViewContext, record: JourneyWeather | undefined): HTMLElement {
  if (!record) return emptySlot(context, 'weather', 'journey.result.weather');
  const element = slot('weather', 'filled', 'weather');
  Object.assign(element.dataset, {
    journeyWeatherTimeBasis: record.timeBasis,
    journeyWeatherConfidence: record.confidence,
    journeyWeatherFreshness: record.freshness,
  });
  const summary = weatherSummary(record, context.units, context.language, context.t);
  element.append(keyed(context, 'journey.result.weather'), `: ${summary}${ageSuffix(context, record.freshness, record.fetchedAt)}`);
  return element;
}

function warningSlot(context: ViewContext, record: OfficialWarning | undefined): HTMLElement {
  if (!record) return emptySlot(context, 'warnings', 'journey.result.warnings');
  const element = slot('warnings', 'filled', 'warning');
  Object.assign(element.dataset, {
    journeyWarningSeverity: record.officialSeverity ?? 'unknown',
    journeyWarningTemporalStatus: record.temporalStatus,
    journeyWarningConfidence: record.confidence,
    journeyWarningFreshness: record.freshness,
  });
  element.append(
    keyed(context, 'journey.result.warnings'),
    `: ${record.title} (`,
    keyed(context, `journey.warning.temporal.${record.temporalStatus}`),
    ')',
  );
  return element;
}

export function checkpointSlots(context: ViewContext, local: CheckpointLocalData): HTMLElement {
  const container = document.createElement('div');
  container.className = 'journey-timeline-node__future';
  container.dataset.journeyCheckpointFuture = '';
  const weather = local.weather[0];
  container.append(roadSlot(context, local.roadConditions[0]), closureSlot(context, local.criticalEvents[0]), weatherSlot(context, weather));
  const advisory = weather ? caravanAdvisoryElement(weather, context.language) : null;
  if (advisory) container.append(advisory);
  container.append(warningSlot(context, local.officialWarnings[0]));
  return container;
}
