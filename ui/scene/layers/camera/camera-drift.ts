import { fixed } from '../../scene-math';
import { isLegacyGraphics, prefersReducedMotion } from '../../kit';
import { cameraPhase, cameraStateAt, copyCameraState, restCameraState, type CameraState } from './camera-math';

export type CameraListener = (state: CameraState) => void;

export interface CameraDriftOptions {
  prefersReducedMotion?: () => boolean;
  now?: () => number;
  requestFrame?: (callback: FrameRequestCallback) => number;
  cancelFrame?: (handle: number) => void;
}

/**
 * The camera's own custom properties and telemetry have no visual reader, yet
 * every write restyles the scene; they are written this often at most, while
 * the subscribers (the parallax) hear of every frame.
 */
export const CAMERA_TELEMETRY_MILLISECONDS = 250;

/**
 * The camera crosses about a pixel in a second and the parallax moves in
 * whole pixels, so a step every 100 ms (on the next frame after it) looks the
 * same as one per frame and wakes the page a sixth as often.
 */
export const CAMERA_STEP_MILLISECONDS = 100;

/** A virtual camera on a slow 48-second loop; the parallax spreads it over the depth planes. */
export class CameraDrift {
  private state: CameraState = restCameraState();
  private readonly listeners: CameraListener[] = [];
  private frame: number | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private startTime = 0;
  private started = false;
  private publishedAt = -Infinity;
  private readonly prefersReducedMotion: () => boolean;
  private readonly now: () => number;
  private readonly requestFrame: (callback: FrameRequestCallback) => number;
  private readonly cancelFrame: (handle: number) => void;

  constructor(private readonly scene: HTMLElement, options: CameraDriftOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? prefersReducedMotion;
    this.now = options.now ?? (() => performance.now());
    this.requestFrame = options.requestFrame ?? ((callback) => requestAnimationFrame(callback));
    this.cancelFrame = options.cancelFrame ?? ((handle) => cancelAnimationFrame(handle));
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.startTime = this.now();
    this.publishedAt = -Infinity;
    this.publish(0, false);
    this.notify();
    if (!this.prefersReducedMotion()) this.frame = this.requestFrame(this.onFrame);
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    if (this.frame !== null) this.cancelFrame(this.frame);
    this.frame = null;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.state = restCameraState();
    this.apply();
    this.notify();
    this.publish(0, false);
  }

  getState(): CameraState {
    return copyCameraState(this.state);
  }

  setState(state: CameraState): void {
    this.state = copyCameraState(state);
    this.apply();
    this.notify();
  }

  reset(): void {
    this.setState(restCameraState());
  }

  subscribe(listener: CameraListener): () => void {
    this.listeners.push(listener);
    listener(this.getState());
    return () => {
      const index = this.listeners.indexOf(listener);
      if (index >= 0) this.listeners.splice(index, 1);
    };
  }

  private readonly onFrame = (timestamp: number): void => {
    this.frame = null;
    this.timer = setTimeout(() => {
      this.timer = null;
      if (this.started) this.frame = this.requestFrame(this.onFrame);
    }, CAMERA_STEP_MILLISECONDS);
    if (isLegacyGraphics(this.scene)) {
      if (this.state.enabled) this.reset();
      this.publish(0, true);
      return;
    }
    const elapsed = timestamp - this.startTime;
    this.state = cameraStateAt(elapsed);
    this.notify();
    if (timestamp - this.publishedAt < CAMERA_TELEMETRY_MILLISECONDS) return;
    this.publishedAt = timestamp;
    this.apply();
    this.publish(cameraPhase(elapsed), false);
  };

  private master(): HTMLElement | null {
    return this.scene.querySelector<HTMLElement>('.master-scene');
  }

  private apply(): void {
    const master = this.master();
    if (!master) return;
    setProperty(master, '--camera-shift-x', `${fixed(this.state.position.x, 3)}%`);
    setProperty(master, '--camera-shift-y', `${fixed(this.state.position.y, 3)}%`);
    setProperty(master, '--camera-zoom', fixed(this.state.zoom, 5));
    setAttribute(master, 'data-camera-motion', this.state.enabled ? 'drift' : 'static');
  }

  private notify(): void {
    for (const listener of [...this.listeners]) listener(this.getState());
  }

  private publish(phase: number, legacy: boolean): void {
    const values: Record<string, string> = {
      'data-camera-state': this.started ? 'active' : 'stopped',
      'data-camera-motion': this.state.enabled ? 'drift' : 'static',
      'data-camera-position-x': fixed(this.state.position.x, 3),
      'data-camera-position-y': fixed(this.state.position.y, 3),
      'data-camera-zoom': fixed(this.state.zoom, 5),
      'data-camera-phase': fixed(phase, 3),
      'data-camera-cycle-seconds': '48',
      'data-camera-amplitude-x': '0.34',
      'data-camera-amplitude-y': '0.16',
      'data-camera-legacy-override': legacy ? 'active' : 'off',
    };
    for (const [name, value] of Object.entries(values)) setAttribute(this.scene, name, value);
  }
}

function setAttribute(element: HTMLElement, name: string, value: string): void {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

function setProperty(element: HTMLElement, name: string, value: string): void {
  if (element.style.getPropertyValue(name) !== value) element.style.setProperty(name, value);
}
