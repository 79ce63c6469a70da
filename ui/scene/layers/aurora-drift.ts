// The ribbons' drift as numbers: each ribbon's flow, period, delay and
// direction, and its eased progress at a time. CSS animates the same flows
// where repainting is cheap; in the program window, which paints in software,
// the layer writes these progresses in rare steps instead.

export type RibbonFlowName = 'a' | 'b' | 'c';

export interface RibbonFlow {
  flow: RibbonFlowName;
  periodSeconds: number;
  delaySeconds: number;
  /** "alternate-reverse": the first pass runs backwards. */
  reverse: boolean;
}

export const RIBBON_FLOWS: readonly RibbonFlow[] = [
  { flow: 'a', periodSeconds: 20, delaySeconds: 0, reverse: false },
  { flow: 'b', periodSeconds: 24, delaySeconds: -5, reverse: false },
  { flow: 'c', periodSeconds: 22, delaySeconds: -9, reverse: false },
  { flow: 'a', periodSeconds: 28, delaySeconds: -13, reverse: true },
  { flow: 'b', periodSeconds: 23, delaySeconds: -7, reverse: true },
  { flow: 'c', periodSeconds: 30, delaySeconds: -15, reverse: false },
];

/** CSS "ease-in-out", cubic-bezier(0.42, 0, 0.58, 1), solved for x by bisection. */
export function easeInOut(x: number): number {
  let low = 0;
  let high = 1;
  for (let i = 0; i < 20; i += 1) {
    const t = (low + high) / 2;
    const bx = 3 * (1 - t) * (1 - t) * t * 0.42 + 3 * (1 - t) * t * t * 0.58 + t * t * t;
    if (bx < x) low = t;
    else high = t;
  }
  const t = (low + high) / 2;
  return 3 * (1 - t) * t * t + t * t * t;
}

/** Progress 0..1 from the flow's start pose to its end pose at `seconds`, as an alternating animation runs it. */
export function flowProgress(flow: RibbonFlow, seconds: number): number {
  const cycles = (seconds - flow.delaySeconds) / flow.periodSeconds;
  const pass = Math.floor(cycles);
  const within = cycles - pass;
  const forward = (pass % 2 === 0) !== flow.reverse;
  return easeInOut(forward ? within : 1 - within);
}
