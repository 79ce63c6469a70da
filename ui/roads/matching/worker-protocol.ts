// Messages between the page and the matching worker. The worker runs every
// stage; the page alone can reach the services (the native commands live
// there), so the worker asks it for each road-geometry page.
import type { JourneyRoute } from '../journey/model';
import type { AttributionResult } from './attribution';

export type ToWorker =
  | { readonly type: 'resolve'; readonly job: number; readonly route: JourneyRoute }
  | { readonly type: 'abort'; readonly job: number }
  | { readonly type: 'page'; readonly job: number; readonly request: number; readonly status: number; readonly body: string }
  | { readonly type: 'page-failed'; readonly job: number; readonly request: number; readonly message: string };

export type FromWorker =
  | { readonly type: 'fetch'; readonly job: number; readonly request: number; readonly query: string }
  | { readonly type: 'result'; readonly job: number; readonly result: AttributionResult }
  | { readonly type: 'failed'; readonly job: number; readonly message: string };
