import { GRAPHICS_PROFILE_ATTRIBUTE, prefersReducedMotion } from '../kit/graphics';
import { fixed } from '../scene-math';
import { canvasArtworkBaker, type ArtworkBaker } from './artwork-baker';
import { createArtworkSceneRegistry, type ArtworkScene, type ArtworkSceneRegistry } from './artwork-scene';
import { GradedArtwork } from './graded-artwork';
import { MotionProbe } from './motion-probe';
import { viewportProfileOf } from './viewport-profile';

/** Below this rate the scene falls back to the static look for good. */
export const MINIMUM_MOTION_FPS = 24;

/**
 * How long the measured rate must stay below the minimum. Start-up (the first
 * answers, decoding the artwork) and a weather or lighting change each cost a
 * few slow frames; only a machine that stays slow loses its motion.
 */
export const SUSTAINED_SLOWNESS_MILLISECONDS = 2500;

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

/**
 * The drift moves the artwork by well under a pixel a second, and every move
 * redraws the whole scene. Writing the shift only in whole device pixels keeps
 * the look and makes such redraws a few seconds apart.
 */
function shiftStepPixels(): number {
  const ratio = typeof window !== 'undefined' ? window.devicePixelRatio : 1;
  return 1 / (Number.isFinite(ratio) && ratio > 0 ? ratio : 1);
}

function quantize(value: number, step: number): number {
  return step > 0 ? Math.round(value / step) * step : value;
}

const browserFrames: FrameScheduler = {
  request: (callback) => window.requestAnimationFrame(callback),
  cancel: (handle) => window.cancelAnimationFrame(handle),
};

/**
 * Mounts the artwork backdrop as the first child of the scene element and
 * runs its frame loop: the frame-rate probe that decides the graphics
 * profile, and the ambient and pointer shift of the artwork.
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
  private readonly probe = new MotionProbe();
  private readonly minimumMotionFps: number;
  private activeScene: ArtworkScene;
  private host: HTMLElement | null = null;
  private resizeObserver: ResizeObserver | null = null;
  private frameHandle: number | null = null;
  private motion: 'ambient' | 'static' = 'ambient';
  private startTime = 0;
  private pointerX = 0;
  private pointerY = 0;
  private shiftX = '';
  private shiftY = '';
  private measured = '';
  private lastFrameAt = 0;
  /** When the measured rate went below the minimum, or null while it is not. */
  private slowSince: number | null = null;
  /** Shift steps in percent of the artwork, a device pixel each (0 until measured). */
  private stepX = 0;
  private stepY = 0;

  constructor(options: ArtworkManagerOptions = {}) {
    this.registry = options.registry ?? createArtworkSceneRegistry();
    this.frames = options.frames ?? browserFrames;
    this.now = options.now ?? (() => performance.now());
    this.prefersReducedMotion = options.prefersReducedMotion ?? prefersReducedMotion;
    this.minimumMotionFps = options.minimumMotionFps ?? MINIMUM_MOTION_FPS;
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
    this.probe.restart(this.startTime);
    this.slowSince = null;
    this.lastFrameAt = 0;
    document.addEventListener('visibilitychange', this.onVisibilityChange);
    this.frameHandle = this.frames.request(this.onFrame);
    this.grading.start();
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
    this.cancelFrame();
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
    const rate = this.probe.frame(timestamp);
    if (rate !== null) {
      const text = fixed(rate, 1);
      if (text !== this.measured) {
        this.measured = text;
        this.root.setAttribute('data-measured-motion-fps', text);
      }
      if (rate < this.minimumMotionFps) {
        // Slow at least since the previous frame: a long stall counts in full.
        this.slowSince ??= Math.min(timestamp, this.lastFrameAt || timestamp);
        if (timestamp - this.slowSince >= SUSTAINED_SLOWNESS_MILLISECONDS) {
          this.disableMotion();
          return;
        }
      } else this.slowSince = null;
    }
    this.lastFrameAt = timestamp;
    const seconds = (timestamp - this.startTime) / 1000;
    const driftX = Math.sin(0.08 * seconds) * 0.35;
    const driftY = Math.cos(0.06 * seconds) * 0.2;
    this.writeShift(
      `${fixed(quantize(this.pointerX * 0.7 + driftX, this.stepX), 3)}%`,
      `${fixed(quantize(this.pointerY * 0.45 + driftY, this.stepY), 3)}%`,
    );
    this.frameHandle = this.frames.request(this.onFrame);
  };

  /** The artwork is the only reader of the shift, so only it restyles each frame. */
  private writeShift(x: string, y: string): void {
    if (x !== this.shiftX) this.artwork.style.setProperty('--scene-shift-x', x);
    if (y !== this.shiftY) this.artwork.style.setProperty('--scene-shift-y', y);
    this.shiftX = x;
    this.shiftY = y;
  }

  private disableMotion(): void {
    this.motion = 'static';
    this.root.setAttribute('data-motion-profile', 'static');
    this.writeShift('0%', '0%');
    this.host?.setAttribute(GRAPHICS_PROFILE_ATTRIBUTE, 'legacy');
    // The legacy look shows the plain artwork and the veil painted normally.
    this.grading.stop();
    document.removeEventListener('visibilitychange', this.onVisibilityChange);
    this.cancelFrame();
  }

  private cancelFrame(): void {
    if (this.frameHandle !== null) this.frames.cancel(this.frameHandle);
    this.frameHandle = null;
  }

  private readonly onVisibilityChange = (): void => {
    // Frames stop while hidden: begin a fresh window of visible time either way.
    this.probe.restart(this.now());
    this.slowSince = null;
    this.lastFrameAt = 0;
  };

  private readonly onPointerMove = (event: PointerEvent): void => {
    if (this.motion === 'static') return;
    const rect = this.root.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0) return;
    this.pointerX = ((event.clientX - rect.left) / rect.width - 0.5) * 2;
    this.pointerY = ((event.clientY - rect.top) / rect.height - 0.5) * 2;
  };

  private readonly onPointerLeave = (): void => {
    this.pointerX = 0;
    this.pointerY = 0;
  };
}
