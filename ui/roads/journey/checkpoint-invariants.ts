// The invariants every checkpoint list of a route holds, each to 0.000001 m.

import type { JourneyCheckpoint } from './model';

export const CHECKPOINT_TOLERANCE_METERS = 0.000001;

export interface CheckpointViolation {
  readonly code: string;
  readonly message: string;
  readonly checkpointId?: string;
}

export function checkpointViolations(checkpoints: readonly JourneyCheckpoint[], totalDistanceMeters: number): CheckpointViolation[] {
  const tolerance = CHECKPOINT_TOLERANCE_METERS;
  const total = totalDistanceMeters;
  const violations: CheckpointViolation[] = [];
  const origins = checkpoints.filter((c) => c.type === 'origin');
  const destinations = checkpoints.filter((c) => c.type === 'destination');
  if (origins.length !== 1) {
    violations.push({ code: 'missing-origin-checkpoint', message: "Checkpoints must include exactly one 'origin' checkpoint." });
  } else if (Math.abs(origins[0]!.routePositionMeters) > tolerance) {
    violations.push({
      code: 'origin-position-not-zero',
      message: `The origin checkpoint's routePositionMeters must be 0, got ${origins[0]!.routePositionMeters}.`,
      checkpointId: origins[0]!.id,
    });
  }
  if (destinations.length !== 1) {
    violations.push({ code: 'missing-destination-checkpoint', message: "Checkpoints must include exactly one 'destination' checkpoint." });
  } else if (Math.abs(destinations[0]!.routePositionMeters - total) > tolerance) {
    violations.push({
      code: 'destination-position-mismatch',
      message: `The destination checkpoint's routePositionMeters must equal totalDistanceMeters (${total}), got ${destinations[0]!.routePositionMeters}.`,
      checkpointId: destinations[0]!.id,
    });
  }
  checkpoints.forEach((c, i) => {
    const position = c.routePositionMeters;
    if (!(position >= -tolerance && position <= total + tolerance)) {
      violations.push({
        code: 'checkpoint-position-out-of-bounds',
        message: `Checkpoint '${c.id}' routePositionMeters (${position}) is outside route bounds [0, ${total}].`,
        checkpointId: c.id,
      });
    }
    const previous = checkpoints[i - 1];
    if (previous && !(position > previous.routePositionMeters)) {
      violations.push({
        code: 'checkpoint-order-violation',
        message: `Checkpoints must be ordered strictly ascending by routePositionMeters — '${c.id}' (${position}) does not come after '${previous.id}' (${previous.routePositionMeters}).`,
        checkpointId: c.id,
      });
    }
    if ([c.distanceFromStartMeters, c.distanceFromPreviousMeters, c.distanceToDestinationMeters].some((d) => !(d >= -tolerance))) {
      violations.push({ code: 'negative-derived-distance', message: `Checkpoint '${c.id}' has a negative derived distance field.`, checkpointId: c.id });
    }
    const sum = c.distanceFromStartMeters + c.distanceToDestinationMeters;
    if (!(Math.abs(sum - total) <= tolerance)) {
      violations.push({
        code: 'distance-conservation-violation',
        message: `Checkpoint '${c.id}': distanceFromStartMeters + distanceToDestinationMeters (${sum}) does not conserve totalDistanceMeters (${total}).`,
        checkpointId: c.id,
      });
    }
    const delta = previous ? position - previous.routePositionMeters : position;
    if (!(Math.abs(c.distanceFromPreviousMeters - delta) <= tolerance)) {
      violations.push({
        code: 'adjacent-distance-inconsistency',
        message: `Checkpoint '${c.id}': distanceFromPreviousMeters (${c.distanceFromPreviousMeters}) does not match its route-position delta (${delta}).`,
        checkpointId: c.id,
      });
    }
  });
  return violations;
}
