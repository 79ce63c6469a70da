// Does the route leave its main road for a long detour and come back? A
// matched share below half the route is not enough evidence either way.

import type { JourneyRoute } from '../journey/model';
import type { AttributionResult, RoadSectionAttribution } from '../matching/attribution';
import type { RouteQualityReason, RouteQualityVerdict } from './records';
import { ROUTE_QUALITY } from './settings';

const oneDecimal = (value: number): string => (Math.round(value * 10) / 10).toFixed(1);
const km = (meters: number): string => oneDecimal(meters / 1000);
const length = (a: RoadSectionAttribution): number => a.routeEndMeters - a.routeStartMeters;

export function judgeRouteQuality(route: JourneyRoute, attribution: AttributionResult): RouteQualityVerdict {
  const total = route.totalDistanceMeters;
  if (!Number.isFinite(total) || total <= 0) {
    return unknown('invalid-route-distance', 'Route distance is missing or invalid; quality cannot be judged.');
  }
  if (attribution.status === 'failed') {
    return log(route, attribution, unknown('attribution-unavailable', 'Live road-section attribution is unavailable; route quality cannot be judged.'));
  }
  const matched = attribution.attributions
    .filter((a) => a.classification === 'matched' && a.roadNumber !== null && a.roadNumber.trim() !== '')
    .sort((a, b) => a.routeStartMeters - b.routeStartMeters);
  const matchedMeters = matched.reduce((sum, a) => sum + length(a), 0);
  const coverage = matchedMeters / total;
  if (matched.length === 0 || coverage < ROUTE_QUALITY.minMatchedCoverageRatio) {
    return log(route, attribution, unknown('insufficient-matched-coverage',
      `Only ${oneDecimal(coverage * 100)}% of the route matched a known road number; not enough evidence to judge quality.`));
  }
  const perRoad = new Map<string, number>();
  for (const a of matched) perRoad.set(a.roadNumber!, (perRoad.get(a.roadNumber!) ?? 0) + length(a));
  let dominant = '';
  let most = -Infinity;
  for (const [road, meters] of perRoad) if (meters > most) [dominant, most] = [road, meters];

  const reasons: RouteQualityReason[] = [];
  let seenDominant = false;
  let lastDominantEnd = 0;
  let others: string[] = [];
  for (const a of matched) {
    if (a.roadNumber !== dominant) {
      if (seenDominant && !others.includes(a.roadNumber!)) others.push(a.roadNumber!);
      continue;
    }
    if (seenDominant && others.length > 0) {
      const detour = a.routeStartMeters - lastDominantEnd;
      if (detour >= ROUTE_QUALITY.minInterruptionMetersToFlag && detour / total >= ROUTE_QUALITY.minInterruptionRatioToFlag) {
        reasons.push({
          code: 'dominant-road-interruption',
          message: `Route leaves road '${dominant}' for approximately ${Math.round(detour)}m (via ${others.join(', ')}) before rejoining it.`,
          roadNumbers: [dominant, ...others],
          detourMeters: detour,
        });
      }
    }
    seenDominant = true;
    lastDominantEnd = a.routeEndMeters;
    others = [];
  }
  return log(route, attribution, { status: reasons.length > 0 ? 'suspicious' : 'ok', reasons });
}

function unknown(code: string, message: string): RouteQualityVerdict {
  return { status: 'unknown', reasons: [{ code, message }] };
}

const CLASSES = ['matched', 'unresolved', 'unmatched'] as const;

function log(route: JourneyRoute, attribution: AttributionResult, verdict: RouteQualityVerdict): RouteQualityVerdict {
  const total = route.totalDistanceMeters;
  const list = attribution.attributions;
  const metersOf = (c: (typeof CLASSES)[number]): number => list.filter((a) => a.classification === c).reduce((s, a) => s + length(a), 0);
  const matchedWithRoad = list.filter((a) => a.classification === 'matched' && a.roadNumber);
  const perClass = <T>(f: (c: (typeof CLASSES)[number]) => T): Record<string, T> => Object.fromEntries(CLASSES.map((c) => [c, f(c)]));
  console.info('[Journey RouteQuality]', {
    attributionStatus: attribution.status,
    verdict: verdict.status,
    routeKm: km(total),
    matchedKm: km(matchedWithRoad.reduce((s, a) => s + length(a), 0)),
    coveragePercent: oneDecimal((matchedWithRoad.reduce((s, a) => s + length(a), 0) / total) * 100),
    attributionCount: list.length,
    classificationCounts: perClass((c) => list.filter((a) => a.classification === c).length),
    classificationKm: perClass((c) => km(metersOf(c))),
    classificationPercent: perClass((c) => oneDecimal((metersOf(c) / total) * 100)),
    candidateCount: attribution.status === 'failed' ? 0 : attribution.candidates.length,
    matchedRoadNumbers: [...new Set(matchedWithRoad.map((a) => a.roadNumber!))].sort(),
    matchedRoadSectionCount: new Set(matchedWithRoad.map((a) => `${a.roadNumber}/${a.roadSection}`)).size,
    reasons: verdict.reasons,
  });
  return verdict;
}
