import { untilAmbientStep } from '../kit/ambient-step';
import { GRAPHICS_PROFILE_ATTRIBUTE, prefersReducedMotion } from '../kit/graphics';
import { SCENE_PLAN_ATTRIBUTES } from '../orchestrator/published-plan';
import { fixed } from '../scene-math';
import { canvasArtworkBaker, type ArtworkBaker } from './artwork-baker';
import { createArtworkSceneRegistry, type ArtworkScene, type ArtworkSceneRegistry } from './artwork-scene';
import { GradedArtwork } from './graded-artwork';
import { artworkShift, shiftStepPixels } from './artwork-shift';
import { CHANGE_SETTLE_MILLISECONDS, MINIMUM_MOTION_FPS, MotionWatch } from './motion-watch';
import { viewportProfileOf } from './viewport-profile';

export { CHANGE_SETTLE_MILLISECONDS, MINIMUM_MOTION_FPS, MOTION_WATCH_MILLISECONDS, SUSTAINED_SLOWNESS_MILLISECONDS } from './motion-watch';

/** Scene attributes whose change opens a new watch: the plan the layers draw, and the sky phase. */
const WATCHED_SCENE_ATTRIBUTES = [...SCENE_PLAN_ATTRIBUTES, 'data-sky-phase'];

export interface FrameScheduler {
  request(callback: FrameRequestCallback): number;
  cancel(handle: number): void;
}

export interface ArtworkManagerOptions {
  registry?: ArtworkSceneRegistry;
  frames?: FrameScheduler;
  now?: () => number;
  prefersReducedMotion?: () => boolean;
  /** Rate below which motion is disabled; benchmarks lower it to watch the animated scene. */
  minimumMotionFps?: number;
  /** Makes the graded copies of the artwork. */
  baker?: ArtworkBaker;
}

const browserFrames: FrameScheduler = {
  request: (callback) => window.requestAnimationFrame(callback),
  cancel: (handle) => window.cancelAnimationFrame(handle),
};

/**
 * Mounts the artwork backdrop as the first child of the scene element, runs
 * the frame-rate probe that decides the graphics profile while it watches,
 * and shifts the artwork: the drift on the shared ambient step, the pointer's
 * lean on the next frame after it moves.
 */
export class ArtworkManager {
  readonly root: HTMLDivElement;
  private readonly artwork: HTMLImageElement;
  private readonly veil: HTMLDivElement;
  private readonly grading: GradedArtwork;
  private readonly registry: ArtworkSceneRegistry;
  private readonly frames: FrameScheduler;
  private readonly now: () => number;
  private readonly prefersReducedMotion: () => boolean;
  private readonly motionWatch: MotionWatch;
  private activeScene: ArtworkScene;
  private host: HTMLElement | null = null;
  private resizeObserver: ResizeObserver | null = null;
  private frameHandle: number | null = null;
  private tickTimer: ReturnType<typeof setTimeout> | null = null;
  private sceneObserver: MutationObserver | null = null;
  private motion: 'ambient' | 'static' = 'ambient';
  private startTime = 0;
  private pointerX = 0;
  private pointerY = 0;
  private shiftX = '';
  private shiftY = '';
  private measured = '';
  /** Shift steps in percent of the artwork, a device pixel each (0 until measured). */
  private stepX = 0;
  private stepY = 0;

  constructor(options: ArtworkManagerOptions = {}) {
    this.registry = options.registry ?? createArtworkSceneRegistry();
    this.frames = options.frames ?? browserFrames;
    this.now = options.now ?? (() => performance.now());
    this.prefersReducedMotion = options.prefersReducedMotion ?? prefersReducedMotion;
    this.motionWatch = new MotionWatch(options.minimumMotionFps ?? MINIMUM_MOTION_FPS, this.onRate);
    this.activeScene = this.registry.getDefault();

    this.root = document.createElement('div');
    this.root.className = 'master-scene';
    this.root.setAttribute('aria-hidden', 'true');
    this.root.setAttribute('data-master-scene', 'true');
    this.root.setAttribute('data-time-of-day', 'day');
    this.root.setAttribute('data-weather-effect', 'clear');

    this.artwork = document.createElement('img');
    this.artwork.className = 'master-scene__artwork';
    this.artwork.alt = '';
    this.artwork.decoding = 'async';
    this.artwork.draggable = false;
    this.artwork.setAttribute('fetchpriority', 'high');

    this.veil = document.createElement('div');
    this.veil.className = 'master-scene__veil';

    this.root.append(this.artwork, this.veil);
    this.root.setAttribute('data-artwork-scene', this.activeScene.id);
    this.grading = new GradedArtwork(this.root, this.artwork, options.baker ?? canvasArtworkBaker, this.activeScene.artworkSource, this.now);
  }

  initialize(host: HTMLElement): void {
    if (this.root.isConnected) return;
    this.host = host;
    host.prepend(this.root);
    host.setAttribute('data-master-scene-ready', 'true');
    host.setAttribute(GRAPHICS_PROFILE_ATTRIBUTE, 'standard');

    this.updateViewportProfile();
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(() => this.updateViewportProfile());
      this.resizeObserver.observe(this.root);
      this.resizeObserver.observe(host);
    }
    host.addEventListener('pointermove', this.onPointerMove, { passive: true });
    host.addEventListener('pointerleave', this.onPointerLeave, { passive: true });

    if (this.prefersReducedMotion()) {
      this.disableMotion();
      return;
    }
    this.motion = 'ambient';
    this.root.setAttribute('data-motion-profile', 'ambient');
    this.startTime = this.now();
    document.addEventListener('visibilitychange', this.onVisibilityChange);
    if (typeof MutationObserver === 'function') {
      this.sceneObserver = new MutationObserver(() => this.watch(CHANGE_SETTLE_MILLISECONDS));
      this.sceneObserver.observe(host, { attributes: true, attributeFilter: WATCHED_SCENE_ATTRIBUTES });
    }
    this.watch();
    this.scheduleTick();
    this.grading.start();
  }

  /** Opens (or lengthens) a watch of the frame rate; `settle` for a change of weather or sky phase. */
  watch(settle = 0): void {
    if (this.motion === 'static' || !this.host) return;
    this.motionWatch.open(this.now(), settle);
    this.frameHandle ??= this.frames.request(this.onFrame);
  }

  dispose(): void {
    const host = this.host;
    if (!host) return;
    host.removeEventListener('pointermove', this.onPointerMove);
    host.removeEventListener('pointerleave', this.onPointerLeave);
    document.removeEventListener('visibilitychange', this.onVisibilityChange);
    host.removeAttribute('data-master-scene-ready');
    host.removeAttribute(GRAPHICS_PROFILE_ATTRIBUTE);
    this.resizeObserver?.disconnect();
    this.resizeObserver = null;
    this.stopMotion();
    this.grading.stop();
    this.root.remove();
    this.host = null;
  }

  setScene(id: string): void {
    if (id === this.activeScene.id) return;
    this.activeScene = this.registry.get(id);
    this.applyScene();
    this.updateViewportProfile();
  }

  getActiveScene(): ArtworkScene {
    return this.activeScene;
  }

  setTimeOfDay(value: string): void {
    this.root.setAttribute('data-time-of-day', value);
  }

  setWeatherEffect(value: string): void {
    this.root.setAttribute('data-weather-effect', value);
  }

  private applyScene(): void {
    this.root.setAttribute('data-artwork-scene', this.activeScene.id);
    this.grading.setSource(this.activeScene.artworkSource);
  }

  private updateViewportProfile(): void {
    // The root is fixed to the viewport; the scene element grows with the
    // dashboard below it, so its own height says nothing about the window.
    const source = this.root.clientWidth > 0 || this.root.clientHeight > 0 ? this.root : this.host;
    const width = source?.clientWidth ?? 0;
    const height = source?.clientHeight ?? 0;
    // The artwork bleeds 2 % on each side, so it is 1.04 times the root.
    const step = shiftStepPixels();
    this.stepX = width > 0 ? (step / (width * 1.04)) * 100 : 0;
    this.stepY = height > 0 ? (step / (height * 1.04)) * 100 : 0;
    const profile = viewportProfileOf(width, height, this.activeScene.defaultViewport);
    if (this.root.getAttribute('data-viewport-profile') !== profile) {
      this.root.setAttribute('data-viewport-profile', profile);
    }
  }

  private readonly onFrame = (timestamp: number): void => {
    this.frameHandle = null;
    if (this.motion === 'static') return;
    const verdict = this.motionWatch.frame(timestamp);
    if (verdict === 'slow') {
      this.disableMotion();
      return;
    }
    this.writeShift(timestamp);
    if (verdict === 'watching') this.frameHandle = this.frames.request(this.onFrame);
  };

  private readonly onRate = (rate: number): void => {
    const text = fixed(rate, 1);
    if (text === this.measured) return;
    this.measured = text;
    this.root.setAttribute('data-measured-motion-fps', text);
  };

  private scheduleTick(): void {
    this.tickTimer = setTimeout(this.onTick, untilAmbientStep(this.now()));
  }

  private readonly onTick = (): void => {
    this.tickTimer = null;
    if (this.motion === 'static') return;
    this.writeShift(this.now());
    this.scheduleTick();
  };

  private writeShift(timestamp: number): void {
    const shift = artworkShift((timestamp - this.startTime) / 1000, this.pointerX, this.pointerY, this.stepX, this.stepY);
    this.writeShiftText(`${fixed(shift.x, 3)}%`, `${fixed(shift.y, 3)}%`);
  }

  /** The artwork is the only reader of the shift, so only it restyles when it moves. */
  private writeShiftText(x: string, y: string): void {
    if (x !== this.shiftX) this.artwork.style.setProperty('--scene-shift-x', x);
    if (y !== this.shiftY) this.artwork.style.setProperty('--scene-shift-y', y);
    this.shiftX = x;
    this.shiftY = y;
  }

  private disableMotion(): void {
    this.motion = 'static';
    this.root.setAttribute('data-motion-profile', 'static');
    this.writeShiftText('0%', '0%');
    this.host?.setAttribute(GRAPHICS_PROFILE_ATTRIBUTE, 'legacy');
    // The legacy look shows the plain artwork and the veil painted normally.
    this.grading.stop();
    this.stopMotion();
  }

  private stopMotion(): void {
    document.removeEventListener('visibilitychange', this.onVisibilityChange);
    this.sceneObserver?.disconnect();
    this.sceneObserver = null;
    if (this.frameHandle !== null) this.frames.cancel(this.frameHandle);
    this.frameHandle = null;
    if (this.tickTimer !== null) clearTimeout(this.tickTimer);
    this.tickTimer = null;
    this.motionWatch.close();
  }

  private readonly onVisibilityChange = (): void => {
    // Frames stop while hidden: a fresh watch of visible time begins when shown.
    this.motionWatch.close();
    if (document.visibilityState !== 'hidden') this.watch();
  };

  private readonly onPointerMove = (event: PointerEvent): void => {
    if (this.motion === 'static') return;
    const rect = this.root.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0) return;
    this.pointerX = ((event.clientX - rect.left) / rect.width - 0.5) * 2;
    this.pointerY = ((event.clientY - rect.top) / rect.height - 0.5) * 2;
    this.frameHandle ??= this.frames.request(this.onFrame);
  };

  private readonly onPointerLeave = (): void => {
    this.pointerX = 0;
    this.pointerY = 0;
    if (this.motion !== 'static') this.frameHandle ??= this.frames.request(this.onFrame);
  };
}
