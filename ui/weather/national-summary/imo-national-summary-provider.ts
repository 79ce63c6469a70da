// The IMO summary: today's hourly observations (region 12) and the eleven
// 10-minute regions, three requests at a time. A failing region leaves out only
// its own stations and is named in the summary; the hourly request failing, or
// every region, fails the summary (the engine then falls back).
import { isAbortError, isRecord } from '../../core/helpers';
import { icelandicDateKey, MINUTE_MS } from '../../core/time';
import { ImoObservationTransport, type TransportResponse } from '../../core/transport';
import { computeImoSummary } from './imo-summary-compute';
import type { NationalSummary } from './national-summary-types';
import { observationTime, stationIdOf } from './observation-values';

type Observation = Record<string, unknown>;

export interface ObservationSource {
  getHourlyObservations(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse>;
  getTenMinuteObservations(query: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse>;
}

export const TEN_MINUTE_REGIONS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11'] as const;
const POOL_SIZE = 3;
const FUTURE_TOLERANCE_MS = 5 * MINUTE_MS;

function queryFor(regionId: string, day: string): URLSearchParams {
  return new URLSearchParams([['region_id', regionId], ['parameters', 'all'], ['format', 'json'], ['order', 'asc'], ['day_from', day], ['day_to', day]]);
}

function readList(response: TransportResponse, label: string): Observation[] {
  if (response.status < 200 || response.status > 299) throw new Error(`IMO ${label} observation request failed with HTTP ${response.status}.`);
  let parsed: unknown;
  try {
    parsed = JSON.parse(response.body);
  } catch {
    throw new Error(`IMO ${label} observation response was not valid JSON.`);
  }
  if (!Array.isArray(parsed)) throw new Error(`IMO ${label} observation response was not an array.`);
  return parsed.filter(isRecord);
}

function withinToday(observations: readonly Observation[], dayStart: number, now: number): Observation[] {
  return observations.filter((observation) => {
    const time = observationTime(observation)?.getTime();
    return time !== undefined && time >= dayStart && time <= now + FUTURE_TOLERANCE_MS;
  });
}

/** Same station and time text in two regions: the last one met, in the place of the first. */
function deduplicate(observations: readonly Observation[]): Observation[] {
  const index = new Map<string, number>();
  const kept: Observation[] = [];
  for (const observation of observations) {
    const id = stationIdOf(observation);
    if (!id || typeof observation.time !== 'string') continue;
    const key = `${id}\u0000${observation.time}`;
    const at = index.get(key);
    if (at === undefined) {
      index.set(key, kept.length);
      kept.push(observation);
    } else kept[at] = observation;
  }
  return kept;
}

export class ImoNationalSummaryProvider {
  readonly id = 'imo-observations-national-summary';
  readonly name = 'Veðurstofa Íslands · mælingar frá miðnætti';

  constructor(private readonly source: ObservationSource = new ImoObservationTransport(), private readonly now: () => Date = () => new Date()) {}

  async getSummary(signal?: AbortSignal): Promise<NationalSummary> {
    const now = this.now();
    const day = icelandicDateKey(now);
    if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) throw new Error('Could not resolve the current Icelandic calendar date.');
    const dayStart = Date.parse(`${day}T00:00:00Z`);

    const hourly = withinToday(readList(await this.source.getHourlyObservations(queryFor('12', day), signal), 'hourly'), dayStart, now.getTime());
    if (hourly.length === 0) throw new Error('IMO returned no hourly observations for today yet.');

    const regions: (Observation[] | null)[] = new Array(TEN_MINUTE_REGIONS.length).fill(null);
    const failures: string[] = [];
    let next = 0;
    const worker = async (): Promise<void> => {
      while (next < TEN_MINUTE_REGIONS.length) {
        const index = next++;
        const regionId = TEN_MINUTE_REGIONS[index]!;
        try {
          regions[index] = readList(await this.source.getTenMinuteObservations(queryFor(regionId, day), signal), `10-minute region ${regionId}`);
        } catch (error) {
          if (isAbortError(error) || signal?.aborted) throw error;
          failures.push(regionId);
        }
      }
    };
    await Promise.all(Array.from({ length: POOL_SIZE }, worker));
    if (failures.length === TEN_MINUTE_REGIONS.length) throw new Error('IMO 10-minute observations failed in every region.');

    const tenMinute = withinToday(deduplicate(regions.flatMap((list) => list ?? [])), dayStart, now.getTime());
    if (tenMinute.length === 0) throw new Error('IMO returned no 10-minute observations for today yet.');
    const missing = TEN_MINUTE_REGIONS.filter((id) => failures.includes(id));
    return computeImoSummary(hourly, tenMinute, missing);
  }
}
