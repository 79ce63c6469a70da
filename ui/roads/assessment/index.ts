// Road conditions, closures, weather and warnings along a journey's route,
// the two verdicts, and the assessment that judges them.

import type { JourneyProviders } from '../journey/model';
import type { AttributionSource } from '../matching/attribution';
import { sharedImoXmlSource } from '../../weather/imo';
import { createWeatherProviderEngine } from '../../weather/providers';
import { DemoJourneyRecords } from './demo-records';
import { LiveRoadStatusRecords, type RoadStatusSource } from './live-road-status';
import {
  JourneyCheckpointWeather, JourneyOfficialWarnings, JourneyRoadConditions, JourneyRouteQuality, JourneyVehicleSuitability,
} from './providers';
import { LiveWarningRecords } from './warnings';
import { LiveWeatherRecords, type CurrentWeatherEngine } from './weather';

export { assessJourney, verdictReasons, type JourneyAssessmentInput } from './journey-assessment';
export { assessRoute, type AssessmentInputs } from './assessment';
export { buildSegments, checkpointLocalData, segmentBadges, type CheckpointLocalData, type RouteData, type SegmentBadge } from './segments';
export { judgeRouteQuality } from './route-quality';
export { judgeVehicleSuitability } from './vehicle-suitability';
export { freshnessOf } from './freshness';
export { conditionLevelOf, criticalEventKindOf } from './condition-levels';
export { NO_DATA_SOURCE_PREFIX } from './road-conditions';
export { readWarningRecords, temporalStatusOf } from './warnings';
export { ATTRIBUTION_FAILED, LiveRoadStatusRecords } from './live-road-status';
export { DemoJourneyRecords, DEMO_WARNING_SOURCE, DEMO_WEATHER_SOURCE } from './demo-records';
export * from './providers';
export type * from './records';

export function createDemoJourneyProviders(): Partial<JourneyProviders> {
  const records = new DemoJourneyRecords();
  const road = new JourneyRoadConditions(records);
  return {
    roadConditionProvider: road,
    criticalEventProvider: road,
    weatherProvider: new JourneyCheckpointWeather(records),
    officialWarningProvider: new JourneyOfficialWarnings(records),
  };
}

/** The engine asked for checkpoint weather: live providers only, never the built-in record. */
function liveWeatherEngine(): CurrentWeatherEngine {
  const engine = createWeatherProviderEngine({ xmlSource: sharedImoXmlSource });
  engine.setActiveProvider('open-meteo');
  engine.setFallbackProviders(['open-meteo']);
  return engine;
}

export interface LiveJourneySources {
  readonly roadStatus?: RoadStatusSource;
  readonly weatherEngine?: CurrentWeatherEngine;
  readonly fetchWarningFeed?: (signal?: AbortSignal) => Promise<readonly unknown[]>;
}

export function createLiveJourneyProviders(attribution: AttributionSource, sources: LiveJourneySources = {}): Partial<JourneyProviders> {
  const road = new JourneyRoadConditions(new LiveRoadStatusRecords(attribution, sources.roadStatus));
  return {
    roadConditionProvider: road,
    criticalEventProvider: road,
    weatherProvider: new JourneyCheckpointWeather(new LiveWeatherRecords(sources.weatherEngine ?? liveWeatherEngine())),
    officialWarningProvider: new JourneyOfficialWarnings(new LiveWarningRecords(sources.fetchWarningFeed)),
    routeQualityProvider: new JourneyRouteQuality(attribution),
    vegagerdinRouteValidationProvider: new JourneyVehicleSuitability(attribution),
  };
}
