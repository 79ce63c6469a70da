// The official road status of one road section, from the road-status layer.

import { VegagerdinTransport } from '../../core/transport';
import { readArcgisAnswer, whereAllEqual, type ArcgisErrorTexts } from '../arcgis';
import { readRoadStatusSegment, type RoadStatusSegment } from './road-status-segment';
import { requestVegagerdin, VEGAGERDIN_TIMEOUT_MS, type VegagerdinSource } from './road-weather-provider';

export const ROAD_STATUS_OUT_FIELDS = [
  'IDBUTUR', 'NRVEGUR', 'NRKAFLI', 'NAFN_LEIDAR', 'DB_MODIFY', 'TIMIKEYRSLA', 'AST1_LITUR',
  'AST1_NAFN', 'AST1_SKILTI', 'AST2_SKILTI', 'AST2_NAFN', 'AST3_SKILTI', 'AST3_NAFN', 'MOKAD',
].join(',');

const ERRORS: ArcgisErrorTexts = {
  httpStatus: (status) => new Error(`Vegagerdin road status request failed with HTTP ${status}.`),
  invalidJson: () => new Error('Vegagerdin road status response was not valid JSON.'),
  serviceError: (message) => new Error(message ?? 'Vegagerdin road status service returned an error.'),
};

/** What a road-status request needs of a station; a made-up record with only these two will do. */
export interface RoadIdentity {
  roadNumber: string | null;
  roadSection: string | null;
}

const trimmed = (value: string | null | undefined): string | null =>
  typeof value === 'string' && value.trim() !== '' ? value.trim() : null;

export function roadStatusQuery(roadNumber: string, roadSection: string): URLSearchParams {
  return new URLSearchParams({
    where: whereAllEqual([['NRVEGUR', roadNumber], ['NRKAFLI', roadSection]]),
    outFields: ROAD_STATUS_OUT_FIELDS,
    returnGeometry: 'false',
    f: 'json',
  });
}

export class RoadStatusProvider {
  constructor(
    private readonly transport: VegagerdinSource = new VegagerdinTransport(),
    private readonly timeoutMs: number = VEGAGERDIN_TIMEOUT_MS,
  ) {}

  /** The segments of the station's road and section; none, and no request, when either is missing. */
  async getForStation(station: RoadIdentity, signal?: AbortSignal): Promise<RoadStatusSegment[]> {
    const roadNumber = trimmed(station.roadNumber);
    const roadSection = trimmed(station.roadSection);
    if (roadNumber === null || roadSection === null) return [];
    const response = await requestVegagerdin(this.transport, 'road-status', roadStatusQuery(roadNumber, roadSection), signal, this.timeoutMs);
    const answer = readArcgisAnswer(response, ERRORS);
    const segments: RoadStatusSegment[] = [];
    for (const feature of answer.features) {
      const segment = readRoadStatusSegment(feature);
      if (segment) segments.push(segment);
    }
    return segments;
  }
}
