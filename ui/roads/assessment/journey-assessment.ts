// The whole journey's judgement: the route assessment, with the verdicts
// that must be seen beside it, and the segments between checkpoints.

import type { JourneyCheckpoint } from '../journey/model';
import { assessRoute, weatherMissing } from './assessment';
import type {
  AssessmentReason, CriticalEvent, DataCompleteness, JourneyWeather, OfficialWarning, RoadCondition, RouteAssessment,
  RouteQualityVerdict, RouteSegment, VehicleSuitabilityVerdict,
} from './records';
import { buildSegments } from './segments';

export interface JourneyAssessmentInput {
  readonly dataCompleteness: DataCompleteness;
  readonly roadConditions: readonly RoadCondition[];
  readonly criticalEvents: readonly CriticalEvent[];
  readonly weather: readonly JourneyWeather[];
  readonly officialWarnings: readonly OfficialWarning[];
  readonly checkpoints: readonly JourneyCheckpoint[];
  readonly routeQuality: RouteQualityVerdict | null;
  readonly vegagerdinValidation: VehicleSuitabilityVerdict | null;
  readonly departureTime: string | null;
}

const verdictReason = (code: string, message: string, severity: 'warning' | 'info'): AssessmentReason =>
  ({ code, message, severity, category: null, sourceId: null, freshness: null });

/** A failing suitability verdict is a warning; a suspicious route keeps the judgement from green. */
export function verdictReasons(input: Pick<JourneyAssessmentInput, 'routeQuality' | 'vegagerdinValidation'>): AssessmentReason[] {
  const reasons: AssessmentReason[] = [];
  const suitability = input.vegagerdinValidation;
  if (suitability?.status === 'fail') {
    const km = Math.round(suitability.unsuitableDistanceMeters / 1000);
    reasons.push(verdictReason('vehicle-suitability-fail',
      `Leiðin liggur um hálendis- eða einkavegi sem henta ekki venjulegum fólksbílum (um ${km} km)`, 'warning'));
  }
  const quality = input.routeQuality;
  if (quality?.status === 'suspicious') {
    const interruption = quality.reasons.find((r) => r.code === 'dominant-road-interruption');
    const road = interruption?.roadNumbers?.[0];
    const km = interruption?.detourMeters !== undefined ? Math.round(interruption.detourMeters / 1000) : null;
    reasons.push(verdictReason('route-quality-suspicious', road !== undefined && km !== null
      ? `Leiðin víkur af vegi ${road} í um ${km} km; óvíst er að matið eigi við leiðina sem ekin verður`
      : 'Leiðin víkur óvænt af aðalvegi; óvíst er að matið eigi við leiðina sem ekin verður', 'info'));
  }
  return reasons;
}

/** Weather counts as available only when every checkpoint has some. */
function weatherCompleteness(input: JourneyAssessmentInput): DataCompleteness {
  const c = input.dataCompleteness;
  if (c.weather !== 'available' || input.checkpoints.length === 0) return c;
  const covered = input.checkpoints.filter((cp) => input.weather.some((w) => w.checkpointId === cp.id)).length;
  if (covered === input.checkpoints.length) return c;
  return { ...c, weather: covered === 0 ? 'unavailable' : 'partial' };
}

export function assessJourney(input: JourneyAssessmentInput): { assessment: RouteAssessment; segments: RouteSegment[] } {
  const lists = {
    roadConditions: input.roadConditions,
    criticalEvents: input.criticalEvents,
    officialWarnings: input.officialWarnings,
    weather: input.weather,
    checkpoints: input.checkpoints,
  };
  const completeness = weatherCompleteness(input);
  // Weather that answered for some checkpoints only: say which went without.
  const withoutWeather = input.dataCompleteness.weather === 'available' && completeness.weather === 'partial'
    ? input.checkpoints.filter((c) => !input.weather.some((w) => w.checkpointId === c.id)).map((c) => weatherMissing(c.name))
    : [];
  const assessment = assessRoute({
    ...lists,
    dataCompleteness: completeness,
    scope: { routeStartMeters: null, routeEndMeters: null },
    verdictReasons: [...verdictReasons(input), ...withoutWeather],
  });
  const segments = buildSegments({ ...lists, dataCompleteness: input.dataCompleteness }, input.departureTime);
  return { assessment, segments };
}
