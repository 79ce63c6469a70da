// Live road-status records for a route: the sections matched to it, each
// asked once, all at once. The conditions and closures providers of one
// refresh share the answer, so no section is asked twice per refresh.

import type { JourneyRoute } from '../journey/model';
import type { AttributionSource } from '../matching/attribution';
import { RoadStatusProvider, type RoadStatusSegment } from '../road-weather';
import { isoOrNull } from './freshness';
import type { RoadConditionSourceRecord } from './records';
import type { RoadConditionRecordSet } from './road-conditions';

export const ATTRIBUTION_FAILED = 'Live road-section attribution resolution failed; road condition/closure data is unavailable.';

export const ATTRIBUTION_MARK = 'frelka:journey-attribution-resolved';

/** How long one refresh's answer is shared between the two providers. */
export const SHARED_ANSWER_MS = 60_000;

export interface RoadStatusSource {
  getForStation(station: { roadNumber: string | null; roadSection: string | null }, signal?: AbortSignal): Promise<RoadStatusSegment[]>;
}

function toRecord(segment: RoadStatusSegment): RoadConditionSourceRecord {
  return {
    sourceId: segment.segmentId,
    roadNumber: segment.roadNumber,
    roadSection: segment.roadSection,
    surfaceCode: segment.surfaceCode,
    conditionText: segment.conditionText,
    additionalConditionCode: segment.additionalConditionCode,
    recordedAt: isoOrNull(segment.recordedAt),
    observedAt: isoOrNull(segment.exportedAt),
    location: null,
  };
}

export class LiveRoadStatusRecords {
  private readonly shared = new WeakMap<JourneyRoute, { at: number; answer: Promise<RoadConditionRecordSet> }>();

  constructor(
    private readonly attribution: AttributionSource,
    private readonly roadStatus: RoadStatusSource = new RoadStatusProvider(),
    private readonly now: () => number = Date.now,
  ) {}

  /** This refresh's records: the answer already on its way for the same route, else a new one. */
  getRoadConditionRecords(route: JourneyRoute, signal?: AbortSignal): Promise<RoadConditionRecordSet> {
    const kept = this.shared.get(route);
    if (kept && this.now() - kept.at < SHARED_ANSWER_MS) return kept.answer;
    const answer = this.fetch(route, signal);
    this.shared.set(route, { at: this.now(), answer });
    // A failure is not shared beyond the refresh that saw it.
    answer.catch(() => { if (this.shared.get(route)?.answer === answer) this.shared.delete(route); });
    return answer;
  }

  private async fetch(route: JourneyRoute, signal?: AbortSignal): Promise<RoadConditionRecordSet> {
    const resolution = await this.attribution.resolve(route, signal);
    // For the benchmark: the moment the route's attribution is known.
    globalThis.performance?.mark?.(ATTRIBUTION_MARK);
    if (resolution.status === 'failed') throw new Error(ATTRIBUTION_FAILED);
    const pairs = new Map<string, { roadNumber: string; roadSection: string }>();
    for (const a of [...resolution.attributions].sort((x, y) => x.routeStartMeters - y.routeStartMeters)) {
      const roadNumber = a.roadNumber?.trim();
      const roadSection = a.roadSection?.trim();
      if (a.classification !== 'matched' || !roadNumber || !roadSection) continue;
      const key = `${roadNumber}\u0000${roadSection}`;
      if (!pairs.has(key)) pairs.set(key, { roadNumber, roadSection });
    }
    const answers = await Promise.all([...pairs.values()].map((pair) => this.roadStatus.getForStation(pair, signal)));
    return { records: answers.flat().map(toRecord), attributions: resolution.attributions };
  }
}
