import type { SceneFrame } from './scene-frame';
import type { SceneLayer } from './scene-layer';
import type { PerformanceLevel, SceneState } from './scene-state';

export class RenderPipeline {
  private initialized = false;

  constructor(private readonly layers: readonly SceneLayer[]) {}

  get isInitialized(): boolean {
    return this.initialized;
  }

  initialize(container: HTMLElement): void {
    if (this.initialized) return;
    for (const layer of this.layers) layer.initialize(container);
    this.initialized = true;
  }

  update(frame: SceneFrame, state: SceneState): void {
    for (const layer of this.enabled(state)) layer.update(frame, state);
  }

  render(frame: SceneFrame, state: SceneState): void {
    for (const layer of this.enabled(state)) layer.render(state, frame);
  }

  resize(width: number, height: number): void {
    this.assertInitialized();
    const w = Math.max(0, width);
    const h = Math.max(0, height);
    for (const layer of this.layers) layer.resize(w, h);
  }

  setPerformanceLevel(level: PerformanceLevel): void {
    this.assertInitialized();
    for (const layer of this.layers) layer.setPerformanceLevel(level);
  }

  dispose(): void {
    if (!this.initialized) return;
    for (const layer of [...this.layers].reverse()) layer.dispose();
    this.initialized = false;
  }

  private enabled(state: SceneState): SceneLayer[] {
    this.assertInitialized();
    return this.layers.filter((layer) => layer.isEnabled(state));
  }

  private assertInitialized(): void {
    if (!this.initialized) throw new Error('RenderPipeline must be initialized before use.');
  }
}
