import { fixed } from '../../scene-math';
import { GRAPHICS_PROFILE_ATTRIBUTE, isLegacyGraphics, prefersReducedMotion, untilAmbientStep } from '../../kit';
import { cameraPhase, cameraStateAt, copyCameraState, restCameraState, type CameraState } from './camera-math';

export type CameraListener = (state: CameraState) => void;

export interface CameraDriftOptions {
  prefersReducedMotion?: () => boolean;
  now?: () => number;
}

/**
 * A virtual camera on a slow 48-second loop; the parallax spreads it over the
 * depth planes. It crosses about half a pixel a second, so it steps on the
 * shared ambient clock (see ambient-step) rather than every frame: a frame
 * loop alone kept the page busy at rest, and its unread custom properties
 * restyle the scene on every write.
 */
export class CameraDrift {
  private state: CameraState = restCameraState();
  private readonly listeners: CameraListener[] = [];
  private timer: ReturnType<typeof setTimeout> | null = null;
  private observer: MutationObserver | null = null;
  private startTime = 0;
  private started = false;
  private readonly prefersReducedMotion: () => boolean;
  private readonly now: () => number;

  constructor(private readonly scene: HTMLElement, options: CameraDriftOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? prefersReducedMotion;
    this.now = options.now ?? (() => performance.now());
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.startTime = this.now();
    this.publish(0, false);
    this.notify();
    if (this.prefersReducedMotion()) return;
    // The legacy switch comes to rest at once, not at the next step.
    if (typeof MutationObserver === 'function') {
      this.observer = new MutationObserver(() => this.started && this.step());
      this.observer.observe(this.scene, { attributes: true, attributeFilter: [GRAPHICS_PROFILE_ATTRIBUTE] });
    }
    this.schedule();
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    this.observer?.disconnect();
    this.observer = null;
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

  private schedule(): void {
    this.timer = setTimeout(this.onTick, untilAmbientStep(this.now()));
  }

  private readonly onTick = (): void => {
    this.timer = null;
    if (!this.started) return;
    this.step();
    this.schedule();
  };

  private step(): void {
    if (isLegacyGraphics(this.scene)) {
      // Also before the first step: the subscribers hear of the legacy switch.
      this.reset();
      this.publish(0, true);
      return;
    }
    const elapsed = this.now() - this.startTime;
    this.state = cameraStateAt(elapsed);
    this.notify();
    this.apply();
    this.publish(cameraPhase(elapsed), false);
  }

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
