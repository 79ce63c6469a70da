// The slow ambient motions (artwork drift, camera, parallax) cross about a
// pixel a second, and each move repaints the whole window on a software
// painter. They step together on one shared clock, so the moves of one
// second land in one repaint instead of one each.

/** How often the ambient motions step. */
export const AMBIENT_STEP_MILLISECONDS = 1000;

/** Time until the next shared step after `now` (performance.now() time). */
export function untilAmbientStep(now: number, period = AMBIENT_STEP_MILLISECONDS): number {
  const rest = period - (((now % period) + period) % period);
  // A timer fired a hair early would otherwise step twice around one boundary.
  return rest < 2 ? rest + period : rest;
}
