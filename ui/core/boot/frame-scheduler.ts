export interface FrameScheduler {
  nextFrame(): Promise<void>;
  now(): number;
}

export const animationFrames: FrameScheduler = {
  nextFrame: () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())),
  now: () => performance.now(),
};
