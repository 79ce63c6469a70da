import { findQualityProfile, QUALITY_PROFILE_CHANGE_EVENT } from './quality/quality-profiles';
import type { SceneFrame } from './scene-frame';
import { createScenePipeline, type ScenePipelineOptions } from './scene-pipeline';
import { SceneRenderer } from './scene-renderer';
import { createInitialSceneState, type PerformanceLevel, type SceneState } from './scene-state';
import type { GeoPoint } from './sun-times';

export type SceneStateListener = (state: SceneState) => void;

export interface SceneRuntimeOptions extends ScenePipelineOptions {
  /** The clock of the initial and reset states. */
  now?: () => Date;
  /** Where the sun is computed for the initial state; the default location otherwise. */
  location?: GeoPoint;
}

/**
 * Owns the scene state and redraws the pipeline on demand: on start, on every
 * state change, on resize and on a performance-level change. There is no
 * frame loop here.
 */
export class SceneRuntime {
  private state: SceneState;
  private readonly renderer: SceneRenderer;
  private readonly listeners: SceneStateListener[] = [];
  private resizeObserver: ResizeObserver | null = null;
  private frameNumber = 0;
  private startedAt: number | null = null;
  private lastRenderAt: number | null = null;
  private started = false;
  private stopped = false;

  constructor(
    private readonly sceneElement: HTMLElement,
    private readonly options: SceneRuntimeOptions = {},
  ) {
    this.state = this.initialState();
    this.renderer = new SceneRenderer(sceneElement, createScenePipeline(options));
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.renderer.initialize();
    this.renderer.setPerformanceLevel(this.state.performanceLevel);
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.onQualityProfileChange);
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(this.onResize);
      this.resizeObserver.observe(this.sceneElement);
    }
    this.render();
  }

  stop(): void {
    if (!this.started || this.stopped) return;
    this.stopped = true;
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.onQualityProfileChange);
    this.resizeObserver?.disconnect();
    this.resizeObserver = null;
    this.renderer.dispose();
    this.listeners.length = 0;
  }

  getState(): SceneState {
    return this.state;
  }

  update(change: (state: SceneState) => SceneState): void {
    this.state = change(this.state);
    this.render();
  }

  setPerformanceLevel(level: PerformanceLevel): void {
    this.state = { ...this.state, performanceLevel: level };
    if (this.isLive()) this.renderer.setPerformanceLevel(level);
    this.render();
  }

  reset(): void {
    this.state = this.initialState();
    if (this.isLive()) this.renderer.setPerformanceLevel(this.state.performanceLevel);
    this.render();
  }

  subscribe(listener: SceneStateListener): () => void {
    this.listeners.push(listener);
    return () => {
      const index = this.listeners.indexOf(listener);
      if (index >= 0) this.listeners.splice(index, 1);
    };
  }

  private initialState(): SceneState {
    const now = this.options.now?.() ?? new Date();
    return createInitialSceneState(
      this.options.location ? { now, location: this.options.location } : { now },
    );
  }

  private isLive(): boolean {
    return this.started && !this.stopped;
  }

  private render(): void {
    if (!this.isLive()) return;
    this.frameNumber += 1;
    // Real time, so layers that move between renders (the valley fog) move by
    // what actually passed; the layers cap long gaps themselves.
    const now = performance.now();
    this.startedAt ??= now;
    const frame: SceneFrame = {
      timestampMilliseconds: now,
      deltaTimeSeconds: this.lastRenderAt === null ? 0 : (now - this.lastRenderAt) / 1000,
      elapsedTimeSeconds: (now - this.startedAt) / 1000,
      frameNumber: this.frameNumber,
    };
    this.lastRenderAt = now;
    this.renderer.update(frame, this.state);
    this.renderer.render(frame, this.state);
    for (const listener of [...this.listeners]) listener(this.state);
  }

  private readonly onResize = (entries: ResizeObserverEntry[]): void => {
    const entry = entries[entries.length - 1];
    if (!entry || !this.isLive()) return;
    this.renderer.resize(entry.contentRect.width, entry.contentRect.height);
    this.render();
  };

  private readonly onQualityProfileChange = (event: Event): void => {
    const detail = (event as CustomEvent<{ profileId?: unknown } | null>).detail;
    const profile = findQualityProfile(detail?.profileId);
    if (!profile) return;
    this.sceneElement.setAttribute('data-quality-performance-level', profile.performanceLevel);
    this.setPerformanceLevel(profile.performanceLevel);
  };
}
