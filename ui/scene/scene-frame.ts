/** Passed to the pipeline layers on each on-demand render. */
export interface SceneFrame {
  timestampMilliseconds: number;
  /** Real seconds since the previous render (0 on the first). */
  deltaTimeSeconds: number;
  /** Real seconds since the first render. */
  elapsedTimeSeconds: number;
  /** Counts renders from 1. */
  frameNumber: number;
}
