// Checkpoints of a route: the origin, the candidates in route order and the
// destination, with positions nudged apart so the list is strictly ascending.

import { CHECKPOINT_TOLERANCE_METERS, checkpointViolations } from './checkpoint-invariants';
import type { CheckpointCandidate, CheckpointIssue, JourneyCheckpoint, JourneyRoute } from './model';
import { checkRouteGeometry, RouteProjector } from './route-geometry';

export type CheckpointBuild =
  | { readonly status: 'complete'; readonly checkpoints: readonly JourneyCheckpoint[]; readonly issues: readonly CheckpointIssue[] }
  | { readonly status: 'failed'; readonly checkpoints: readonly JourneyCheckpoint[]; readonly issues: readonly CheckpointIssue[] };

const STEP = CHECKPOINT_TOLERANCE_METERS;

export function totalDistanceProblem(total: number): string | null {
  return Number.isFinite(total) && total > 0 ? null : `route.totalDistanceMeters must be a finite number > 0, got ${total}.`;
}

function failed(issues: readonly CheckpointIssue[]): CheckpointBuild {
  return { status: 'failed', checkpoints: [], issues };
}

export function buildJourneyCheckpoints(route: JourneyRoute, candidates: readonly CheckpointCandidate[]): CheckpointBuild {
  const total = route.totalDistanceMeters;
  const totalProblem = totalDistanceProblem(total);
  if (totalProblem) return failed([{ code: 'invalid-route', severity: 'error', message: totalProblem }]);
  const geometryProblem = checkRouteGeometry(route.geometry.points);
  if (geometryProblem) return failed([{ code: 'invalid-route-geometry', severity: 'error', message: geometryProblem.message }]);

  const issues: CheckpointIssue[] = [];
  const seen = new Set<string>();
  const placed: { candidate: CheckpointCandidate; position: number }[] = [];
  const projector = new RouteProjector(route.geometry.points, total);
  for (const candidate of candidates) {
    const type = candidate.type as string;
    if (type === 'origin' || type === 'destination') {
      issues.push({
        code: 'endpoint-candidate-ignored',
        severity: 'info',
        message: `Candidate '${candidate.id}' has type '${type}' — mandatory endpoints are always derived from route.origin/route.destination, not from candidates. Ignored.`,
        candidateId: candidate.id,
      });
      continue;
    }
    if (seen.has(candidate.id)) {
      issues.push({
        code: 'duplicate-candidate-identity',
        severity: 'warning',
        message: `Candidate id '${candidate.id}' was supplied more than once — only the first occurrence is used.`,
        candidateId: candidate.id,
      });
      continue;
    }
    seen.add(candidate.id);
    if (!Number.isFinite(candidate.latitude) || !Number.isFinite(candidate.longitude)) {
      return failed([...issues, { code: 'invalid-candidate-position', severity: 'error', message: `Candidate '${candidate.id}' has a non-finite latitude/longitude.`, candidateId: candidate.id }]);
    }
    const position = projector.project(candidate).routePositionMeters;
    if (!Number.isFinite(position)) {
      return failed([...issues, { code: 'invalid-candidate-position', severity: 'error', message: `Candidate '${candidate.id}' projected to a non-finite route position.`, candidateId: candidate.id }]);
    }
    placed.push({ candidate, position });
  }

  placed.sort((a, b) => a.position - b.position || (a.candidate.id < b.candidate.id ? -1 : a.candidate.id > b.candidate.id ? 1 : 0));
  const positions = placed.map((p) => p.position);
  let previous = 0;
  positions.forEach((position, i) => {
    const next = position > previous ? position : previous + STEP;
    positions[i] = next;
    previous = next;
  });
  // Several candidates at or past the end are stacked below the destination,
  // each one step before the next, rather than all onto the same position.
  let ceiling = total;
  for (let i = positions.length - 1; i >= 0; i -= 1) {
    if (positions[i]! > ceiling - STEP) positions[i] = ceiling - STEP;
    ceiling = positions[i]!;
  }

  const sequence = [
    { id: route.origin.id, type: 'origin' as const, name: route.origin.name, latitude: route.origin.latitude, longitude: route.origin.longitude, position: 0 },
    ...placed.map(({ candidate }, i) => ({ id: candidate.id, type: candidate.type, name: candidate.name, latitude: candidate.latitude, longitude: candidate.longitude, position: positions[i]! })),
    { id: route.destination.id, type: 'destination' as const, name: route.destination.name, latitude: route.destination.latitude, longitude: route.destination.longitude, position: total },
  ];
  const checkpoints: JourneyCheckpoint[] = sequence.map((entry, i) => ({
    id: entry.id,
    type: entry.type,
    name: entry.name,
    latitude: entry.latitude,
    longitude: entry.longitude,
    routePositionMeters: entry.position,
    distanceFromStartMeters: entry.position,
    distanceFromPreviousMeters: i === 0 ? entry.position : entry.position - sequence[i - 1]!.position,
    distanceToDestinationMeters: total - entry.position,
  }));

  const violations = checkpointViolations(checkpoints, total);
  if (violations.length > 0) {
    return failed([
      ...issues,
      ...violations.map((v) => ({ code: 'checkpoint-invariant-violation', severity: 'error' as const, message: v.message, ...(v.checkpointId ? { candidateId: v.checkpointId } : {}) })),
    ]);
  }
  return { status: 'complete', checkpoints, issues };
}
