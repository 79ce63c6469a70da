// The IMO summary first; on any failure but an abort, the Open-Meteo summary.
import { errorText, isAbortError } from '../../core/helpers';
import { ImoNationalSummaryProvider } from './imo-national-summary-provider';
import type { NationalSummary, NationalSummaryResult } from './national-summary-types';
import { OpenMeteoNationalSummaryProvider } from './open-meteo-national-summary-provider';

export interface SummaryProvider {
  getSummary(signal?: AbortSignal): Promise<NationalSummary>;
}

export class NationalSummaryEngine {
  constructor(
    private readonly primary: SummaryProvider = new ImoNationalSummaryProvider(),
    private readonly fallback: SummaryProvider = new OpenMeteoNationalSummaryProvider(),
  ) {}

  async getSummary(signal?: AbortSignal): Promise<NationalSummaryResult> {
    try {
      return { summary: await this.primary.getSummary(signal), usedFallback: false, primaryError: null };
    } catch (error) {
      if (isAbortError(error) || signal?.aborted) throw error;
      const summary = await this.fallback.getSummary(signal);
      return { summary, usedFallback: true, primaryError: errorText(error) };
    }
  }
}
