// The journey's six optional providers, each over a record source. Every
// request asks afresh; the road-status answer of one refresh is shared
// between conditions and closures by the live record source.

import type {
  CriticalEventProvider, JourneyCheckpoint, JourneyRoute, JourneyWeatherProvider, OfficialWarningProvider,
  RoadConditionProvider, RouteQualityProvider, VehicleSuitabilityProvider,
} from '../journey/model';
import type { AttributionSource } from '../matching/attribution';
import type { CriticalEvent, JourneyWeather, OfficialWarning, RoadCondition, RouteQualityVerdict, VehicleSuitabilityVerdict } from './records';
import { toCriticalEvents, toRoadConditions, type RoadConditionRecordSet } from './road-conditions';
import { judgeRouteQuality } from './route-quality';
import { judgeVehicleSuitability } from './vehicle-suitability';
import { toOfficialWarnings, type WarningRecordSource } from './warnings';
import { toJourneyWeather, type WeatherRecordSource } from './weather';

export interface RoadConditionRecordSource {
  getRoadConditionRecords(route: JourneyRoute, signal?: AbortSignal): Promise<RoadConditionRecordSet>;
}

type Clock = () => number;

export class JourneyRoadConditions implements RoadConditionProvider, CriticalEventProvider {
  constructor(private readonly source: RoadConditionRecordSource, private readonly now: Clock = Date.now) {}

  async getRoadConditions(route: JourneyRoute, signal?: AbortSignal): Promise<readonly RoadCondition[]> {
    return toRoadConditions(await this.source.getRoadConditionRecords(route, signal), route, this.now());
  }

  async getCriticalEvents(route: JourneyRoute, signal?: AbortSignal): Promise<readonly CriticalEvent[]> {
    return toCriticalEvents(await this.source.getRoadConditionRecords(route, signal), route, this.now());
  }
}

export class JourneyCheckpointWeather implements JourneyWeatherProvider {
  constructor(private readonly source: WeatherRecordSource, private readonly now: Clock = Date.now) {}

  async getWeather(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<readonly JourneyWeather[]> {
    return toJourneyWeather(await this.source.getWeatherRecords(route, checkpoints, signal), checkpoints, this.now());
  }
}

export class JourneyOfficialWarnings implements OfficialWarningProvider {
  constructor(private readonly source: WarningRecordSource, private readonly now: Clock = Date.now) {}

  async getOfficialWarnings(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<readonly OfficialWarning[]> {
    return toOfficialWarnings(await this.source.getOfficialWarningRecords(route, checkpoints, signal), route, checkpoints, this.now());
  }
}

export class JourneyRouteQuality implements RouteQualityProvider {
  constructor(private readonly attribution: AttributionSource) {}

  async getRouteQuality(route: JourneyRoute, signal?: AbortSignal): Promise<RouteQualityVerdict> {
    return judgeRouteQuality(route, await this.attribution.resolve(route, signal));
  }
}

export class JourneyVehicleSuitability implements VehicleSuitabilityProvider {
  constructor(private readonly attribution: AttributionSource) {}

  async getVegagerdinValidation(route: JourneyRoute, signal?: AbortSignal): Promise<VehicleSuitabilityVerdict> {
    return judgeVehicleSuitability(route, await this.attribution.resolve(route, signal));
  }
}
