// The limits every provider and the assessment work to.

import { HOUR_MS } from '../../core/time';

export const ROAD_FRESHNESS_LIMIT_MS = 3 * HOUR_MS;
export const WEATHER_FRESHNESS_LIMIT_MS = HOUR_MS;
export const WARNING_FRESHNESS_LIMIT_MS = 3 * HOUR_MS;

/** A record's position counts as on the route within this distance; it then covers a window on either side. */
export const GEOMETRY_PROXIMITY_TOLERANCE_METERS = 2_000;
export const GEOMETRY_WINDOW_METERS = 500;

export const WEATHER_EXACT_TOLERANCE_METERS = 250;
export const WEATHER_PROXIMITY_TOLERANCE_METERS = 20_000;

export const STRONG_WIND_MS = 15;
export const LOW_VISIBILITY_METERS = 1_000;

export const ROUTE_QUALITY = {
  minMatchedCoverageRatio: 0.5,
  minInterruptionMetersToFlag: 15_000,
  minInterruptionRatioToFlag: 0.03,
} as const;

export const VEHICLE_SUITABILITY = {
  minAttributedCoverageRatio: 0.5,
  materialUnsuitableRatio: 0.03,
  materialUnsuitableDistanceMeters: 2_000,
  originDestinationExemptionMeters: 2_000,
  unsuitableRoadClasses: ['4', '8', '12'] as readonly string[],
  ferryRoadClass: '7',
} as const;
