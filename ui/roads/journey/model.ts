// Records of a journey: the places picked, the route the routing service gave,
// the checkpoints placed along it and the result every journey view reads.

import type {
  CriticalEvent,
  JourneyWeather,
  OfficialWarning,
  RoadCondition,
  RouteAssessment,
  RouteQualityVerdict,
  RouteSegment,
  VehicleSuitabilityVerdict,
} from '../assessment/records';

export interface Place {
  readonly id: string;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
}

export interface PlaceSuggestion {
  readonly place: Place;
  readonly label: string;
  readonly provenance: { readonly providerId: string; readonly providerPlaceId: string };
}

export interface PlaceSearchResult {
  readonly query: string;
  readonly suggestions: readonly PlaceSuggestion[];
  readonly providerId: string;
}

export type PlaceSlotName = 'origin' | 'via' | 'destination';

export type PlaceSlot =
  | { readonly status: 'idle' }
  | { readonly status: 'searching'; readonly query: string }
  | { readonly status: 'suggestions'; readonly query: string; readonly suggestions: readonly PlaceSuggestion[] }
  | {
      readonly status: 'selected';
      readonly query: string;
      readonly suggestions: readonly PlaceSuggestion[];
      readonly selectedPlace: Place;
    }
  | { readonly status: 'error'; readonly query: string; readonly errorMessage: string };

export interface RoutePoint {
  readonly latitude: number;
  readonly longitude: number;
}

export type RoutingFailureReason = 'aborted' | 'route-not-found' | 'provider-failure';

export type RoutingOutcome =
  | {
      readonly ok: true;
      readonly points: readonly RoutePoint[];
      readonly totalDistanceMeters: number;
      readonly estimatedDurationSeconds: number;
    }
  | { readonly ok: false; readonly reason: RoutingFailureReason; readonly message: string };

export interface JourneyRoute {
  /** "journey-route:" and the place ids from origin through stopovers to destination joined by "->". */
  readonly id: string;
  readonly origin: Place;
  readonly destination: Place;
  /** Stopovers in travel order; empty without one. */
  readonly via: readonly Place[];
  readonly geometry: { readonly points: readonly RoutePoint[] };
  readonly totalDistanceMeters: number;
  readonly estimatedDurationSeconds: number;
}

export type CheckpointCandidateType = 'place' | 'road-landmark';

export interface CheckpointCandidate {
  readonly id: string;
  readonly type: CheckpointCandidateType;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
}

export type CheckpointKind = 'place' | 'imo-station' | 'road-landmark';

/** An entry of the live checkpoint catalogue. */
export interface CatalogueCheckpointCandidate extends CheckpointCandidate {
  readonly kind: CheckpointKind;
  readonly spacingPriority: number;
  readonly preserveWithinSpacing: boolean;
}

export interface JourneyCheckpoint {
  readonly id: string;
  readonly type: 'origin' | 'destination' | CheckpointCandidateType;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
  /** Distance along the route, in the route's own distance scale. */
  readonly routePositionMeters: number;
  readonly distanceFromStartMeters: number;
  readonly distanceFromPreviousMeters: number;
  readonly distanceToDestinationMeters: number;
}

export interface CheckpointIssue {
  readonly code: string;
  readonly severity: 'info' | 'warning' | 'error';
  readonly message: string;
  readonly candidateId?: string;
}

/** "partial": the provider failed and its data is empty; "unavailable": no provider in this mode. */
export type DataAvailability = 'available' | 'partial' | 'unavailable';

export interface JourneyResult {
  readonly route: JourneyRoute;
  readonly checkpoints: readonly JourneyCheckpoint[];
  readonly roadConditions: readonly RoadCondition[];
  readonly roadConditionsAvailability: DataAvailability;
  readonly criticalEvents: readonly CriticalEvent[];
  readonly criticalEventsAvailability: DataAvailability;
  readonly weather: readonly JourneyWeather[];
  readonly weatherAvailability: DataAvailability;
  readonly officialWarnings: readonly OfficialWarning[];
  readonly officialWarningsAvailability: DataAvailability;
  readonly routeQuality: RouteQualityVerdict | null;
  readonly routeQualityAvailability: DataAvailability;
  readonly vegagerdinValidation: VehicleSuitabilityVerdict | null;
  readonly vegagerdinValidationAvailability: DataAvailability;
  readonly assessment: RouteAssessment;
  readonly segments: readonly RouteSegment[];
}

// Provider slots of one journey mode. Every slot but place search and routing
// may be missing. The signal lets a cancel or a newer submit stop any stage.

export interface PlaceSearchProvider {
  search(query: string, signal: AbortSignal): Promise<PlaceSearchResult>;
}

export interface RoutingProvider {
  route(origin: Place, destination: Place, signal: AbortSignal, via: readonly Place[]): Promise<RoutingOutcome>;
}

export interface CheckpointCandidateProvider {
  candidatesFor(route: JourneyRoute, signal?: AbortSignal): Promise<readonly CheckpointCandidate[]> | readonly CheckpointCandidate[];
}

export interface RoadConditionProvider {
  getRoadConditions(route: JourneyRoute, signal?: AbortSignal): Promise<readonly RoadCondition[]>;
}

export interface CriticalEventProvider {
  getCriticalEvents(route: JourneyRoute, signal?: AbortSignal): Promise<readonly CriticalEvent[]>;
}

export interface JourneyWeatherProvider {
  getWeather(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<readonly JourneyWeather[]>;
}

export interface OfficialWarningProvider {
  getOfficialWarnings(
    route: JourneyRoute,
    checkpoints: readonly JourneyCheckpoint[],
    signal?: AbortSignal,
  ): Promise<readonly OfficialWarning[]>;
}

export interface RouteQualityProvider {
  getRouteQuality(route: JourneyRoute, signal?: AbortSignal): Promise<RouteQualityVerdict>;
}

export interface VehicleSuitabilityProvider {
  getVegagerdinValidation(route: JourneyRoute, signal?: AbortSignal): Promise<VehicleSuitabilityVerdict>;
}

export interface JourneyProviders {
  readonly placeSearchProvider: PlaceSearchProvider;
  readonly routingProvider: RoutingProvider;
  readonly checkpointCandidates: readonly CheckpointCandidate[];
  readonly checkpointCandidateProvider?: CheckpointCandidateProvider;
  readonly roadConditionProvider?: RoadConditionProvider;
  readonly criticalEventProvider?: CriticalEventProvider;
  readonly weatherProvider?: JourneyWeatherProvider;
  readonly officialWarningProvider?: OfficialWarningProvider;
  readonly routeQualityProvider?: RouteQualityProvider;
  readonly vegagerdinRouteValidationProvider?: VehicleSuitabilityProvider;
}
