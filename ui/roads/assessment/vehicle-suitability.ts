// Does the route use highland or private roads unfit for an ordinary car?
// Only road classes read from the matched network segments count as
// evidence; the first and last 2 km (getting out of and into a place) are exempt.

import type { JourneyRoute } from '../journey/model';
import type { AttributionResult } from '../matching/attribution';
import type { VehicleSuitabilityReason, VehicleSuitabilityVerdict } from './records';
import { VEHICLE_SUITABILITY as S } from './settings';

const oneDecimal = (value: number): string => (Math.round(value * 10) / 10).toFixed(1);

function unknown(code: string, message: string): VehicleSuitabilityVerdict {
  return {
    status: 'unknown', attributedCoverageRatio: 0, unsuitableDistanceMeters: 0, unsuitableRatio: 0,
    ferryUsed: false, ferryDistanceMeters: 0, reasons: [{ code, message }],
  };
}

/** The exempt zones near start and end, cut to the route and united where they overlap. */
function exemptZones(total: number): Array<[number, number]> {
  const a: [number, number] = [0, Math.min(total, S.originDestinationExemptionMeters)];
  const b: [number, number] = [Math.max(0, total - S.originDestinationExemptionMeters), total];
  return a[1] >= b[0] ? [[0, total]] : [a, b];
}

const overlap = (start: number, end: number, [a, b]: [number, number]): number => Math.max(0, Math.min(end, b) - Math.max(start, a));

export function judgeVehicleSuitability(route: JourneyRoute, attribution: AttributionResult): VehicleSuitabilityVerdict {
  const total = route.totalDistanceMeters;
  if (!Number.isFinite(total) || total <= 0) {
    return unknown('invalid-route-distance', 'Route distance is missing or invalid; suitability cannot be judged.');
  }
  if (attribution.status === 'failed' || attribution.attributions.length === 0) {
    return unknown('no-attribution-data', 'No road-section attribution is available; suitability cannot be judged.');
  }
  const segments = new Map(attribution.candidates.map((c) => [c.sourceSegment.sourceId, c.sourceSegment]));
  const zones = exemptZones(total);
  let attributed = 0;
  let unsuitable = 0;
  let ferry = 0;
  const classes = new Set<string>();
  const owners = new Set<string>();
  for (const a of attribution.attributions) {
    const length = a.routeEndMeters - a.routeStartMeters;
    const found = a.sourceSegmentIds.map((id) => segments.get(id)).filter((s) => s !== undefined);
    const roadClasses = [...new Set(found.map((s) => s.roadClass?.trim() || null))];
    const ownerCodes = [...new Set(found.map((s) => s.roadOwner?.trim() || null))];
    if (roadClasses.some((c) => c !== null)) attributed += length;
    if (roadClasses.includes(S.ferryRoadClass)) ferry += length;
    const bad = roadClasses.filter((c): c is string => c !== null && S.unsuitableRoadClasses.includes(c));
    if (bad.length > 0) {
      const exempt = zones.reduce((sum, zone) => sum + overlap(a.routeStartMeters, a.routeEndMeters, zone), 0);
      unsuitable += Math.max(0, length - exempt);
      bad.forEach((c) => classes.add(c));
      ownerCodes.forEach((o) => { if (o !== null) owners.add(o); });
    }
  }
  const coverage = attributed / total;
  const ratio = unsuitable / total;
  const reasons: VehicleSuitabilityReason[] = [];
  let status: VehicleSuitabilityVerdict['status'] = 'pass';
  if (coverage < S.minAttributedCoverageRatio) {
    status = 'unknown';
    reasons.push({
      code: 'insufficient-attributed-coverage',
      message: `Only ${oneDecimal(coverage * 100)}% of the route carries usable road-classification evidence; not enough to judge suitability.`,
    });
  } else if (ratio >= S.materialUnsuitableRatio && unsuitable >= S.materialUnsuitableDistanceMeters) {
    status = 'fail';
    reasons.push({
      code: 'material-unsuitable-classification',
      message: `Approximately ${Math.round(unsuitable)}m (${oneDecimal(ratio * 100)}%) of the route carries a highland/private road classification unsuitable for normal passenger-car through-routing.`,
      vegflokkurValues: [...classes].sort(),
      distanceMeters: unsuitable,
    });
    if (owners.size > 0) {
      reasons.push({
        code: 'ownership-corroboration',
        message: 'Road-ownership data corroborates the unsuitable classification above (informational only, never a sole cause).',
        idvegeigandiValues: [...owners].sort(),
      });
    }
  }
  if (ferry > 0) {
    reasons.push({
      code: 'ferry-detected',
      message: `Approximately ${Math.round(ferry)}m of the route uses a ferry segment — a distinct travel mode, never counted as unsuitable and never itself a pass/fail cause.`,
      distanceMeters: ferry,
    });
  }
  return {
    status, attributedCoverageRatio: coverage, unsuitableDistanceMeters: unsuitable, unsuitableRatio: ratio,
    ferryUsed: ferry > 0, ferryDistanceMeters: ferry, reasons,
  };
}
