// Records of what is known along a journey's route and of its judgement.
// Every record is tied to a stretch of the route, with a confidence and a freshness.

import type { DataAvailability } from '../journey/model';

export type Confidence = 'confirmed' | 'probable' | 'possible';
export type Freshness = 'current' | 'stale' | 'unknown';

export interface GeoPosition {
  readonly latitude: number;
  readonly longitude: number;
}

export interface RoadConditionSourceRecord {
  /** The road-status segment id. */
  readonly sourceId: string;
  readonly roadNumber: string | null;
  readonly roadSection: string | null;
  readonly surfaceCode: string | null;
  readonly conditionText: string | null;
  readonly additionalConditionCode: string | null;
  readonly recordedAt: string | null;
  /** The segment's export time. */
  readonly observedAt: string | null;
  readonly location: GeoPosition | null;
}

export type RoadConditionLevel = 'clear' | 'wet' | 'slippery' | 'snow' | 'difficult' | 'impassable' | 'closed' | 'unknown';

export interface RoadCondition {
  readonly id: string;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly level: RoadConditionLevel;
  readonly description: string;
  readonly source: string;
  readonly sourceId: string;
  readonly confidence: Confidence;
  readonly freshness: Freshness;
  readonly recordedAt: string | null;
}

export type CriticalEventType = 'road-closed' | 'impassable' | 'restricted' | 'severe-condition' | 'hazard' | 'unknown-critical';
export type CriticalEventImpact = 'blocking' | 'severe' | 'caution' | 'advisory';

export interface CriticalEvent {
  readonly id: string;
  readonly type: CriticalEventType;
  readonly impact: CriticalEventImpact;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly description: string;
  readonly source: string;
  readonly sourceId: string;
  readonly confidence: Confidence;
  readonly freshness: Freshness;
  readonly recordedAt: string | null;
}

export type WeatherTimeBasis = 'observed' | 'forecast';

export interface WeatherValues {
  readonly temperatureCelsius: number | null;
  readonly windSpeedMs: number | null;
  readonly windDirectionDegrees: number | null;
  readonly windGustMs: number | null;
  readonly precipitationMm: number | null;
  readonly visibilityMeters: number | null;
  readonly weatherDescription: string | null;
}

export interface WeatherSourceRecord extends WeatherValues {
  readonly sourceId: string | null;
  readonly checkpointId: string;
  readonly requestedLocation: GeoPosition;
  readonly reportedLocation: GeoPosition | null;
  readonly timeBasis: WeatherTimeBasis;
  readonly validAt: string | null;
  readonly observedOrFetchedAt: string | null;
  readonly source: string;
}

/** Weather at one checkpoint. */
export interface JourneyWeather extends WeatherValues {
  readonly id: string;
  readonly checkpointId: string;
  readonly routePositionMeters: number;
  readonly latitude: number;
  readonly longitude: number;
  readonly timeBasis: WeatherTimeBasis;
  readonly validAt: string | null;
  readonly fetchedAt: string;
  readonly source: string;
  readonly sourceId: string | null;
  readonly confidence: Confidence;
  readonly freshness: Freshness;
}

export interface WarningSourceRecord {
  readonly sourceId: string;
  readonly title: string;
  readonly description: string;
  readonly category: string | null;
  readonly officialSeverity: string | null;
  readonly issuedAt: string | null;
  readonly validFrom: string | null;
  readonly validTo: string | null;
  readonly areaNames: readonly string[];
  readonly location: GeoPosition | null;
  /** The warning's CAP polygons, latitude first; none when the feed sent none it could read. */
  readonly polygons?: ReadonlyArray<ReadonlyArray<readonly [latitude: number, longitude: number]>>;
  readonly source: string;
}

export type WarningTemporalStatus = 'active' | 'upcoming' | 'expired' | 'unknown';

export interface OfficialWarning {
  readonly id: string;
  readonly title: string;
  readonly description: string;
  readonly category: string | null;
  readonly officialSeverity: string | null;
  readonly issuedAt: string | null;
  readonly validFrom: string | null;
  readonly validTo: string | null;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly locationDescription: string | null;
  readonly source: string;
  readonly sourceId: string;
  readonly confidence: Confidence;
  readonly freshness: Freshness;
  readonly temporalStatus: WarningTemporalStatus;
}

export type AssessmentLevel = 'red' | 'yellow' | 'green' | 'unknown';
export type ReasonSeverity = 'critical' | 'warning' | 'info';
export type ReasonCategory = 'critical-event' | 'road-condition' | 'official-warning' | 'weather' | 'data-completeness';

export interface AssessmentReason {
  readonly code: string;
  readonly message: string;
  readonly severity: ReasonSeverity;
  readonly category: ReasonCategory | null;
  readonly sourceId: string | null;
  readonly freshness: Freshness | null;
}

export interface DataCompleteness {
  readonly roadConditions: DataAvailability;
  readonly criticalEvents: DataAvailability;
  readonly weather: DataAvailability;
  readonly officialWarnings: DataAvailability;
}

export interface RouteAssessment {
  readonly level: AssessmentLevel;
  readonly title: string;
  readonly reasons: readonly AssessmentReason[];
  /** The scope; null for the whole route. */
  readonly routeStartMeters: number | null;
  readonly routeEndMeters: number | null;
  readonly dataCompleteness: DataCompleteness;
}

/** A run of checkpoint pairs with equal assessments. */
export interface RouteSegment {
  readonly id: string;
  readonly routeStartMeters: number;
  readonly routeEndMeters: number;
  readonly distanceMeters: number;
  readonly startTime: string | null;
  readonly endTime: string | null;
  readonly startLabel: string;
  readonly endLabel: string;
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly weather: readonly JourneyWeather[];
  readonly officialWarnings: readonly OfficialWarning[];
  readonly assessment: RouteAssessment;
}

export interface RouteQualityReason {
  readonly code: string;
  readonly message: string;
  readonly roadNumbers?: readonly string[];
  readonly detourMeters?: number;
}

export interface RouteQualityVerdict {
  readonly status: 'ok' | 'suspicious' | 'unknown';
  readonly reasons: readonly RouteQualityReason[];
}

export interface VehicleSuitabilityReason {
  readonly code: string;
  readonly message: string;
  readonly vegflokkurValues?: readonly string[];
  readonly idvegeigandiValues?: readonly string[];
  readonly distanceMeters?: number;
}

export interface VehicleSuitabilityVerdict {
  readonly status: 'pass' | 'fail' | 'unknown';
  readonly attributedCoverageRatio: number;
  readonly unsuitableDistanceMeters: number;
  readonly unsuitableRatio: number;
  readonly ferryUsed: boolean;
  readonly ferryDistanceMeters: number;
  readonly reasons: readonly VehicleSuitabilityReason[];
}
