// The card's travel judgement: the station's measurements first, then the
// official road status of its section, which can only make it worse. "good"
// needs both complete current measurements and a section known to be open.

import { sanitiseObservation } from './observation-record';
import { timeStatusOf } from './observation-quality';
import type { RoadStatusLevel } from './road-status-levels';
import type { QualityPolicy, RoadWeatherObservation } from './types';

export type TravelSafetyLevel = 'good' | 'caution' | 'difficult' | 'unknown';

export type TravelSafetyReason =
  | 'very-strong-gusts' | 'strong-gusts' | 'very-strong-wind' | 'strong-wind'
  | 'road-freezing' | 'road-near-freezing' | 'cold-humid'
  | 'road-closed' | 'road-impassable' | 'road-difficult' | 'road-restricted' | 'road-status-unknown'
  | 'insufficient-data' | 'conflicting-data' | 'newer-invalid-data' | 'newer-unavailable-data';

export interface TravelSafetyAssessment {
  level: TravelSafetyLevel;
  reasons: TravelSafetyReason[];
}

const has = (value: number | null): value is number => value !== null && Number.isFinite(value);

/** From the measurements alone. */
export function assessMeasurements(observation: RoadWeatherObservation | null, now: Date, policy: QualityPolicy): TravelSafetyAssessment {
  if (!observation || timeStatusOf(observation, now, policy) !== 'current') return { level: 'unknown', reasons: ['insufficient-data'] };
  const o = sanitiseObservation(observation);
  if (o.qualityIssues.includes('conflicting-records')) return { level: 'unknown', reasons: ['insufficient-data', 'conflicting-data'] };

  let severity = 0;
  const reasons: TravelSafetyReason[] = [];
  const raise = (level: number, reason: TravelSafetyReason): void => {
    severity = Math.max(severity, level);
    reasons.push(reason);
  };
  const { windGustMs: gust, windSpeedMs: wind, roadTemperatureC: road, airTemperatureC: air, humidityPercent: humidity } = o;
  if (has(gust) && gust >= 25) raise(2, 'very-strong-gusts');
  else if (has(gust) && gust >= 15) raise(1, 'strong-gusts');
  if (has(wind) && wind >= 20) raise(2, 'very-strong-wind');
  else if (has(wind) && wind >= 12) raise(1, 'strong-wind');
  if (has(road) && road <= 0) raise(2, 'road-freezing');
  else if (has(road) && road <= 2) raise(1, 'road-near-freezing');
  if (has(air) && has(humidity) && air <= 2 && humidity >= 85) raise(1, 'cold-humid');

  const values = [gust, wind, road, air, humidity];
  if (!values.some(has)) return { level: 'unknown', reasons: ['insufficient-data'] };
  const selection = o.selectionIssues ?? [];
  const complete = values.every(has) && o.qualityIssues.length === 0
    && !selection.some((issue) => issue !== 'rejected-invalid-record');
  if (!complete) reasons.push('insufficient-data');
  if (selection.includes('newer-conflicting-records')) reasons.push('conflicting-data');
  if (selection.includes('rejected-newer-invalid-record')) reasons.push('newer-invalid-data');
  if (selection.includes('rejected-newer-unavailable-record')) reasons.push('newer-unavailable-data');
  const level: TravelSafetyLevel = severity === 2 ? 'difficult' : severity === 1 ? 'caution' : complete ? 'good' : 'unknown';
  return { level, reasons };
}

const ROAD_EFFECT: Readonly<Record<RoadStatusLevel, { floor: TravelSafetyLevel | null; reason: TravelSafetyReason | null }>> = {
  open: { floor: null, reason: null },
  restricted: { floor: 'caution', reason: 'road-restricted' },
  difficult: { floor: 'caution', reason: 'road-difficult' },
  impassable: { floor: 'difficult', reason: 'road-impassable' },
  closed: { floor: 'difficult', reason: 'road-closed' },
  unknown: { floor: null, reason: 'road-status-unknown' },
};

const RANK: Readonly<Record<TravelSafetyLevel, number>> = { good: 0, unknown: 1, caution: 2, difficult: 3 };

/**
 * The measurements' judgement with the road status applied: a closed or
 * impassable section is at least "difficult", a slippery, snowy or restricted
 * one at least "caution", and an unknown or unmatched one is never "good".
 */
export function assessTravelSafety(
  observation: RoadWeatherObservation | null,
  roadStatus: RoadStatusLevel | null,
  now: Date,
  policy: QualityPolicy,
): TravelSafetyAssessment {
  const base = assessMeasurements(observation, now, policy);
  const effect = ROAD_EFFECT[roadStatus ?? 'unknown'];
  if (!effect.reason) return base;
  let level = base.level;
  if (effect.floor && RANK[effect.floor] > RANK[level]) level = effect.floor;
  if (level === 'good') level = 'unknown';
  return { level, reasons: [effect.reason, ...base.reasons] };
}
