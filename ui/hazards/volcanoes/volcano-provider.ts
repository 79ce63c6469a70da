// Asks the IMO volcano status service and reads the answer.
import { defaultHazardSource, fetchHazardJson, type HazardJsonSource } from '../shared/hazard-request';
import { parseVolcanoStatus } from './volcano-parser';
import { VOLCANO_TIMEOUT_MESSAGE, VOLCANO_TIMEOUT_MS, type VolcanoSnapshot } from './volcano-types';

export interface VolcanoProviderOptions {
  source?: HazardJsonSource;
  timeoutMs?: number;
}

export class VolcanoProvider {
  private readonly source: HazardJsonSource;
  private readonly timeoutMs: number;

  constructor(options: VolcanoProviderOptions = {}) {
    this.source = options.source ?? defaultHazardSource();
    this.timeoutMs = options.timeoutMs ?? VOLCANO_TIMEOUT_MS;
  }

  async getVolcanoStatus(now: Date = new Date(), signal?: AbortSignal): Promise<VolcanoSnapshot> {
    const answer = await fetchHazardJson(this.source, 'volcano', new URLSearchParams(), this.timeoutMs, VOLCANO_TIMEOUT_MESSAGE, signal);
    return parseVolcanoStatus(answer, now);
  }
}
