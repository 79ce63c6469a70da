import type { SceneFrame } from './scene-frame';
import type { PerformanceLevel, SceneState } from './scene-state';

/** A layer of the on-demand render pipeline. */
export interface SceneLayer {
  readonly id: string;
  /** Creates the layer's element inside the container, once. */
  initialize(container: HTMLElement): void;
  isEnabled(state: SceneState): boolean;
  update(frame: SceneFrame, state: SceneState): void;
  render(state: SceneState, frame: SceneFrame): void;
  resize(width: number, height: number): void;
  setPerformanceLevel(level: PerformanceLevel): void;
  dispose(): void;
}
