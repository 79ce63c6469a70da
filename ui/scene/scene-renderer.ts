import type { SceneFrame } from './scene-frame';
import type { RenderPipeline } from './render-pipeline';
import type { PerformanceLevel, SceneState } from './scene-state';

/** A container element and the pipeline drawn into it. */
export class SceneRenderer {
  private initialized = false;

  constructor(
    private readonly container: HTMLElement,
    private readonly pipeline: RenderPipeline,
  ) {}

  initialize(): void {
    this.pipeline.initialize(this.container);
    this.initialized = true;
    this.pipeline.resize(this.container.clientWidth, this.container.clientHeight);
  }

  update(frame: SceneFrame, state: SceneState): void {
    this.assertInitialized();
    this.pipeline.update(frame, state);
  }

  render(frame: SceneFrame, state: SceneState): void {
    this.assertInitialized();
    this.pipeline.render(frame, state);
  }

  resize(width: number, height: number): void {
    this.assertInitialized();
    this.pipeline.resize(width, height);
  }

  setPerformanceLevel(level: PerformanceLevel): void {
    this.assertInitialized();
    this.pipeline.setPerformanceLevel(level);
  }

  dispose(): void {
    this.pipeline.dispose();
    this.initialized = false;
  }

  private assertInitialized(): void {
    if (!this.initialized) throw new Error('SceneRenderer must be initialized before use.');
  }
}
