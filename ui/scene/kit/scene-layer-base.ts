// What every scene layer does between `start` and `stop`, written once: find
// its host (the master scene, or the scene element), mount its element, follow
// the orchestrator's plan, the graphics profile and reduced motion, and
// release everything in `stop`. A layer supplies `mount` and `render`.
import type { Controller } from '../../core/boot';
import { ListenerGroup } from '../../core/helpers';
import { readScenePlan, SCENE_PLAN_ATTRIBUTES, type PublishedScenePlan } from '../orchestrator/published-plan';
import {
  GRAPHICS_PROFILE_ATTRIBUTE, layerConditions, prefersReducedMotion, REDUCED_MOTION_QUERY, type LayerConditions,
} from './graphics';

export interface SceneLayerOptions {
  /** Where the element goes: inside `.master-scene` (the default) or on the scene element itself. */
  host?: 'master-scene' | 'scene';
  /** Scene attributes whose change renders again; the plan and the graphics profile by default. */
  watch?: readonly string[];
  /** Replaces the media query (tests). */
  prefersReducedMotion?: () => boolean;
}

export abstract class SceneLayerBase implements Controller {
  private readonly listeners = new ListenerGroup();
  private readonly timers: ReturnType<typeof setInterval>[] = [];
  private readonly frames = new Set<number>();
  private observer: MutationObserver | null = null;
  private readonly reducedMotion: () => boolean;
  private sceneElement: HTMLElement | null = null;
  private hostElement: HTMLElement | null = null;
  private layerElement: HTMLElement | null = null;

  constructor(private readonly layerOptions: SceneLayerOptions = {}) {
    this.reducedMotion = layerOptions.prefersReducedMotion ?? prefersReducedMotion;
  }

  /** Creates the layer's element (the base appends it to the host). */
  protected abstract mount(host: HTMLElement, scene: HTMLElement): HTMLElement;

  /** Draws the layer for the current plan (null before the first one) and conditions. */
  protected abstract render(plan: PublishedScenePlan | null, conditions: LayerConditions): void;

  /** Runs in `stop` before the element is removed. */
  protected unmount(): void {}

  protected get scene(): HTMLElement | null {
    return this.sceneElement;
  }

  protected get host(): HTMLElement | null {
    return this.hostElement;
  }

  protected get element(): HTMLElement | null {
    return this.layerElement;
  }

  /** A layer without its host (no `.master-scene`) does nothing. */
  start(scene?: HTMLElement): void {
    if (this.sceneElement || !scene) return;
    const host = this.layerOptions.host === 'scene' ? scene : scene.querySelector<HTMLElement>('.master-scene');
    if (!host) return;
    this.sceneElement = scene;
    this.hostElement = host;
    const element = this.mount(host, scene);
    host.append(element);
    this.layerElement = element;
    this.observer = new MutationObserver(this.update);
    this.observer.observe(scene, {
      attributes: true,
      attributeFilter: [...(this.layerOptions.watch ?? [...SCENE_PLAN_ATTRIBUTES, GRAPHICS_PROFILE_ATTRIBUTE])],
    });
    if (!this.layerOptions.prefersReducedMotion && typeof window.matchMedia === 'function') {
      this.listen(window.matchMedia(REDUCED_MOTION_QUERY), 'change', this.update);
    }
    this.update();
  }

  stop(): void {
    if (!this.sceneElement) return;
    this.observer?.disconnect();
    this.observer = null;
    this.listeners.removeAll();
    for (const timer of this.timers.splice(0)) clearInterval(timer);
    for (const frame of this.frames) cancelAnimationFrame(frame);
    this.frames.clear();
    this.unmount();
    this.layerElement?.remove();
    this.layerElement = null;
    this.hostElement = null;
    this.sceneElement = null;
  }

  /** Renders again now (the base calls it on every watched change). */
  protected readonly update = (): void => {
    if (!this.sceneElement) return;
    this.render(readScenePlan(this.sceneElement), this.conditions());
  };

  protected conditions(): LayerConditions {
    return layerConditions(this.sceneElement, this.reducedMotion());
  }

  /** A listener removed in `stop`. */
  protected listen(target: EventTarget, type: string, listener: (event: Event) => void): void {
    this.listeners.add(target, type, listener);
  }

  /** A periodic task cleared in `stop`. */
  protected every(periodMs: number, task: () => void): void {
    this.timers.push(setInterval(task, periodMs));
  }

  /** A callback after the next `count` frames (two: after the first paint), cancelled in `stop`. */
  protected afterFrames(count: number, callback: () => void): void {
    if (typeof requestAnimationFrame !== 'function') {
      callback();
      return;
    }
    const step = (left: number): void => {
      const frame = requestAnimationFrame(() => {
        this.frames.delete(frame);
        if (!this.sceneElement) return;
        if (left <= 1) callback();
        else step(left - 1);
      });
      this.frames.add(frame);
    };
    step(count);
  }
}
