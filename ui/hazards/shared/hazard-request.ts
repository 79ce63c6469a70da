// One request to the IMO hazard service under the provider's own time limit.
// The limit settles the call even while a native command is still running
// (the command cannot be cancelled), and a late answer is dropped. The
// native command has a limit of its own; when that one ends the request
// first, it is still reported with the provider's one time-out text.
import { ImoHazardTransport, type ImoHazardResource } from '../../core/transport';
import { withTimeout } from '../../core/helpers';

export interface HazardJsonSource {
  getJson(resource: ImoHazardResource, query?: URLSearchParams, signal?: AbortSignal): Promise<unknown>;
}

const NATIVE_TIMEOUT = /^(IMO hazard request failed|Could not read IMO hazard response):.*tim(ed? ?out|eout)/i;

export async function fetchHazardJson(
  source: HazardJsonSource,
  resource: ImoHazardResource,
  query: URLSearchParams,
  timeoutMs: number,
  timeoutMessage: string,
  signal?: AbortSignal,
): Promise<unknown> {
  try {
    return await withTimeout((limited) => source.getJson(resource, query, limited), timeoutMessage, signal, timeoutMs);
  } catch (error) {
    if (error instanceof Error && NATIVE_TIMEOUT.test(error.message)) throw new Error(timeoutMessage);
    throw error;
  }
}

export function defaultHazardSource(): HazardJsonSource {
  return new ImoHazardTransport();
}
