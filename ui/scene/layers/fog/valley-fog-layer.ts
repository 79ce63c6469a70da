import type { SceneFrame } from '../../scene-frame';
import type { SceneLayer } from '../../scene-layer';
import type { PerformanceLevel, SceneState } from '../../scene-state';
import { fixed } from '../../scene-math';
import { prefersReducedMotion } from '../../kit';
import { ValleyFogEngine, type FogComposition } from './valley-fog-engine';
import { FogRenderer } from './valley-fog-renderer';

/** The valley fog root's own class; the weather fog's rules never reach it. */
export const VALLEY_FOG_CLASS = 'valley-fog-layer';
export const VALLEY_FOG_SELECTOR = `.scene-layer.${VALLEY_FOG_CLASS}`;

/** The bands drift and wobble a pixel or so a second: a few moves a second are plenty. */
export const VALLEY_FOG_TICK_MILLISECONDS = 500;
const MAX_STEP_SECONDS = 1;

export interface FogLayerOptions {
  prefersReducedMotion?: () => boolean;
  now?: () => number;
}

/**
 * Three terrain-shaped fog bands following a morning fog life cycle, in the
 * render pipeline. Between the pipeline's on-demand renders the layer moves
 * its bands itself on a slow tick, with the real time that passed.
 */
export class FogLayer implements SceneLayer {
  readonly id = 'fog';
  readonly engine = new ValleyFogEngine();
  readonly renderer = new FogRenderer();
  private root: HTMLDivElement | null = null;
  private container: HTMLElement | null = null;
  private lastState: SceneState | null = null;
  private lastUpdate: number | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private readonly prefersReducedMotion: () => boolean;
  private readonly now: () => number;

  constructor(options: FogLayerOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? prefersReducedMotion;
    this.now = options.now ?? (() => performance.now());
  }

  initialize(container: HTMLElement): void {
    if (this.root) return;
    this.container = container;
    const root = document.createElement('div');
    root.className = `scene-layer ${VALLEY_FOG_CLASS}`;
    root.setAttribute('aria-hidden', 'true');
    container.append(root);
    this.root = root;
    this.renderer.initialize(root);
  }

  isEnabled(state: SceneState): boolean {
    return state.atmosphere.fog.density > 0.001;
  }

  update(frame: SceneFrame, state: SceneState): void {
    this.advance(frame.timestampMilliseconds, frame.deltaTimeSeconds, frame.frameNumber, frame.elapsedTimeSeconds, state);
  }

  render(state: SceneState, _frame: SceneFrame): void {
    if (!this.root) throw new Error('FogLayer must be initialized before rendering.');
    this.lastState = state;
    const composition = this.engine.compose(state);
    this.renderer.render(composition);
    this.publish(composition);
    this.syncTicker();
  }

  resize(_width: number, _height: number): void {}

  setPerformanceLevel(level: PerformanceLevel): void {
    this.engine.setPerformanceLevel(level);
    this.renderer.setTransitionsEnabled(level !== 'low');
    this.syncTicker();
  }

  dispose(): void {
    this.stopTicker();
    this.renderer.dispose();
    this.root?.remove();
    this.root = null;
    this.container = null;
    this.lastState = null;
    this.lastUpdate = null;
    this.engine.reset();
  }

  /** Frames give the time since the last render; the ticker's moves count too, so time is never counted twice. */
  private advance(timestamp: number, delta: number, frameNumber: number, elapsed: number, state: SceneState): void {
    const since = this.lastUpdate === null ? delta : Math.max(0, (timestamp - this.lastUpdate) / 1000);
    this.lastUpdate = timestamp;
    const step = Math.min(MAX_STEP_SECONDS, Math.max(0, Math.min(delta, since)));
    this.engine.update({ timestampMilliseconds: timestamp, deltaTimeSeconds: step, elapsedTimeSeconds: elapsed, frameNumber }, state);
  }

  private moving(): boolean {
    const state = this.lastState;
    if (!state || !this.isEnabled(state) || this.engine.performanceLevel === 'low') return false;
    if (this.prefersReducedMotion()) return false;
    return this.container?.getAttribute('data-graphics-profile') !== 'legacy';
  }

  private syncTicker(): void {
    if (this.moving()) {
      if (this.timer === null) this.timer = setInterval(this.onTick, VALLEY_FOG_TICK_MILLISECONDS);
    } else this.stopTicker();
  }

  private stopTicker(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  }

  private readonly onTick = (): void => {
    const state = this.lastState;
    if (!state || !this.moving()) {
      this.stopTicker();
      return;
    }
    const now = this.now();
    const delta = this.lastUpdate === null ? 0 : (now - this.lastUpdate) / 1000;
    this.advance(now, delta, 0, this.engine.elapsedTimeSeconds + delta, state);
    this.renderer.move(this.engine.compose(state));
  };

  private publish(composition: FogComposition): void {
    const root = this.root!;
    const values: Record<string, string> = {
      'data-fog-engine': 'morning-fog-lifecycle-v3.4.6',
      'data-fog-visibility-reduction': fixed(composition.visibilityReduction, 3),
      'data-fog-band-count': String(composition.bands.length),
      'data-fog-terrain-aware': 'true',
      'data-fog-lifecycle-phase': composition.phase,
      'data-fog-lifecycle-factor': fixed(composition.factor, 3),
    };
    for (const [name, value] of Object.entries(values)) {
      if (root.getAttribute(name) !== value) root.setAttribute(name, value);
    }
  }
}
