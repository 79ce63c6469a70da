// A submitted journey: the request check and the route made of a routing answer.

import { totalDistanceProblem } from './checkpoints';
import type { JourneyRoute, Place, RoutingOutcome } from './model';

export interface JourneyRequest {
  readonly origin: Place | null;
  readonly destination: Place | null;
  readonly via: readonly Place[];
}

export interface RequestError {
  readonly code: 'missing-origin' | 'missing-destination' | 'same-canonical-place';
  readonly message: string;
}

export function checkJourneyRequest(request: JourneyRequest): RequestError[] {
  const errors: RequestError[] = [];
  if (!request.origin) errors.push({ code: 'missing-origin', message: 'A Journey start request requires a selected origin place.' });
  if (!request.destination) errors.push({ code: 'missing-destination', message: 'A Journey start request requires a selected destination place.' });
  if (request.origin && request.destination && request.origin.id === request.destination.id) {
    errors.push({
      code: 'same-canonical-place',
      message: `Origin and destination resolve to the same canonical place ('${request.origin.id}') — a route would be structurally invalid.`,
    });
  }
  return errors;
}

export function journeyRouteId(places: readonly Place[]): string {
  return `journey-route:${places.map((p) => p.id).join('->')}`;
}

export type RouteBuild = { readonly ok: true; readonly route: JourneyRoute } | { readonly ok: false; readonly message: string };

export function routeFromOutcome(outcome: Extract<RoutingOutcome, { ok: true }>, origin: Place, destination: Place, via: readonly Place[]): RouteBuild {
  const problem = totalDistanceProblem(outcome.totalDistanceMeters);
  if (problem) return { ok: false, message: `Routing provider produced an invalid route: ${problem}` };
  return {
    ok: true,
    route: {
      id: journeyRouteId([origin, ...via, destination]),
      origin,
      destination,
      via,
      geometry: { points: outcome.points },
      totalDistanceMeters: outcome.totalDistanceMeters,
      estimatedDurationSeconds: outcome.estimatedDurationSeconds,
    },
  };
}
