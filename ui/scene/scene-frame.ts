/** Passed to the pipeline layers on each on-demand render. */
export interface SceneFrame {
  timestampMilliseconds: number;
  /** Always 0: the pipeline renders on demand, not on a frame loop. */
  deltaTimeSeconds: number;
  /** Always 0, for the same reason. */
  elapsedTimeSeconds: number;
  /** Counts renders from 1. */
  frameNumber: number;
}
