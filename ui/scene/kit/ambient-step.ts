// The slow ambient motions (artwork drift, camera, parallax) cross well under
// a pixel a second each, and every move repaints the whole window on a
// software painter (60–70 ms here). They step together on one shared clock,
// every two seconds, so their moves land in one repaint at most per step.

/** How often the ambient motions step. */
export const AMBIENT_STEP_MILLISECONDS = 2000;

/** Time until the next shared step after `now` (performance.now() time). */
export function untilAmbientStep(now: number, period = AMBIENT_STEP_MILLISECONDS): number {
  const rest = period - (((now % period) + period) % period);
  // A timer fired a hair early would otherwise step twice around one boundary.
  return rest < 2 ? rest + period : rest;
}
