// The one route the panel follows: the ring road from Reykjavík to Akureyri,
// nine checkpoints from the location catalogue and the eight stretches
// between them with their road-1 sections.
import { findLocationById } from '../../core/locations';

export type CheckpointType = 'normal' | 'risk';

export interface RouteCheckpoint {
  id: string;
  name: string;
  latitude: number;
  longitude: number;
  distanceKm: number;
  arrivalOffsetMinutes: number;
  type: CheckpointType;
  roadNumber: string;
  roadSection: string | null;
}

export interface RouteStretch {
  id: string;
  startCheckpointId: string;
  endCheckpointId: string;
  lengthKm: number;
  roadNumber: string | null;
  roadSection: string | null;
  roadSections: readonly string[];
}

export interface FixedRoute {
  id: string;
  name: string;
  originId: string;
  destinationId: string;
  lengthKm: number;
  durationMinutes: number;
  checkpoints: readonly RouteCheckpoint[];
  stretches: readonly RouteStretch[];
}

const CHECKPOINTS: readonly (readonly [string, number, number, CheckpointType])[] = [
  ['reykjavik', 0, 0, 'normal'],
  ['kjalarnes', 24, 19, 'risk'],
  ['hafnarfjall', 70, 56, 'risk'],
  ['borgarnes', 75, 60, 'normal'],
  ['bifrost', 107, 88, 'normal'],
  ['holtavorduheidi', 172, 135, 'risk'],
  ['blonduos', 244, 188, 'normal'],
  ['oxnadalsheidi', 349, 259, 'risk'],
  ['akureyri', 388, 285, 'normal'],
];

const SECTIONS: Readonly<Record<string, readonly string[]>> = {
  'reykjavik-kjalarnes': ['f2', 'f3', 'f4', 'f5', 'f6'],
  'kjalarnes-hafnarfjall': ['f7', 'f8', 'g0', 'g1', 'g2', 'g3', 'g4'],
  'hafnarfjall-borgarnes': ['g5', 'g6'],
  'borgarnes-bifrost': ['g7', 'g8', 'g9', 'h0', 'h1'],
  'bifrost-holtavorduheidi': ['h2', 'h3', 'h4', 'j1', 'j2'],
  'holtavorduheidi-blonduos': ['k1', 'k2', 'k3', 'k4', 'k5', 'k6', 'k7', 'k8', 'k9', 'm0'],
  'blonduos-oxnadalsheidi': ['m1', 'm2', 'm3', 'm4', 'm5', 'm6', 'm7', 'm8', 'm9', 'n0', 'n1', 'p1'],
  'oxnadalsheidi-akureyri': ['p2', 'p3', 'p4', 'p5', 'p6'],
};

export const FIXED_ROUTE_ID = 'reykjavik-akureyri';

export function buildFixedRoute(find = findLocationById): FixedRoute {
  const checkpoints = CHECKPOINTS.map(([id, distanceKm, arrivalOffsetMinutes, type]): RouteCheckpoint => {
    const location = find(id);
    if (!location) throw new Error(`Route checkpoint location not found: ${id}`);
    return { id, name: location.name, latitude: location.latitude, longitude: location.longitude, distanceKm, arrivalOffsetMinutes, type, roadNumber: '1', roadSection: null };
  });
  const stretches = checkpoints.slice(1).map((end, index): RouteStretch => {
    const start = checkpoints[index]!;
    const id = `${start.id}-${end.id}`;
    return { id, startCheckpointId: start.id, endCheckpointId: end.id, lengthKm: end.distanceKm - start.distanceKm, roadNumber: '1', roadSection: null, roadSections: SECTIONS[id] ?? [] };
  });
  return { id: FIXED_ROUTE_ID, name: 'Reykjavík → Akureyri', originId: 'reykjavik', destinationId: 'akureyri', lengthKm: 388, durationMinutes: 285, checkpoints, stretches };
}

export function checkpointById(route: FixedRoute, id: string | null | undefined): RouteCheckpoint | undefined {
  return route.checkpoints.find((checkpoint) => checkpoint.id === id);
}
