import { MINUTE_MS } from '../../core/time';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../quality/quality-profiles';
import { fixed } from '../scene-math';
import { LIGHTING_GRADES, lightingPhaseAt, parseLightingOverride } from './lighting-phase';

export const LIGHTING_REFRESH_MILLISECONDS = MINUTE_MS;

export interface LightingPhaseLayerOptions {
  now?: () => Date;
  prefersReducedMotion?: () => boolean;
}

/**
 * Grades the artwork by the wall clock's lighting phase (or the override on
 * the scene element) and lays the phase's tint over it.
 */
export class LightingPhaseLayer {
  private scene: HTMLElement | null = null;
  private masterScene: HTMLElement | null = null;
  private element: HTMLDivElement | null = null;
  private observer: MutationObserver | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private settleFrame: number | null = null;
  private readonly now: () => Date;
  private readonly prefersReducedMotion: () => boolean;

  constructor(options: LightingPhaseLayerOptions = {}) {
    this.now = options.now ?? (() => new Date());
    this.prefersReducedMotion =
      options.prefersReducedMotion ??
      (() => typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
  }

  start(scene?: HTMLElement): void {
    if (this.scene || !scene) return;
    const masterScene = scene.querySelector<HTMLElement>('.master-scene');
    if (!masterScene) return;
    this.scene = scene;
    this.masterScene = masterScene;

    const element = document.createElement('div');
    element.className = 'lighting-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-lighting-state', 'idle');
    // The first grade is shown as it is: easing in from the ungraded artwork
    // would repaint the whole scene on every frame while the probe measures.
    element.setAttribute('data-lighting-settling', 'true');
    masterScene.append(element);
    this.element = element;

    this.evaluate();
    this.settleAfterFirstPaint(element);
    this.timer = setInterval(this.evaluate, LIGHTING_REFRESH_MILLISECONDS);
    this.observer = new MutationObserver(this.evaluate);
    this.observer.observe(scene, {
      attributes: true,
      attributeFilter: ['data-lighting-phase-override', 'data-graphics-profile'],
    });
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
  }

  stop(): void {
    if (!this.scene) return;
    if (this.settleFrame !== null) cancelAnimationFrame(this.settleFrame);
    this.settleFrame = null;
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.observer?.disconnect();
    this.observer = null;
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    if (this.element) {
      this.element.setAttribute('data-lighting-state', 'idle');
      this.element.remove();
    }
    this.element = null;
    this.scene = null;
    this.masterScene = null;
  }

  private settleAfterFirstPaint(element: HTMLElement): void {
    if (typeof requestAnimationFrame !== 'function') {
      element.removeAttribute('data-lighting-settling');
      return;
    }
    this.settleFrame = requestAnimationFrame(() => {
      this.settleFrame = requestAnimationFrame(() => {
        this.settleFrame = null;
        element.removeAttribute('data-lighting-settling');
      });
    });
  }

  private readonly evaluate = (): void => {
    const { scene, masterScene, element } = this;
    if (!scene || !masterScene || !element) return;
    const override = parseLightingOverride(scene.getAttribute('data-lighting-phase-override'));
    const phase = override ?? lightingPhaseAt(this.now());
    const source = override ? 'preview' : 'auto';
    const legacy = scene.getAttribute('data-graphics-profile') === 'legacy';
    const grade = LIGHTING_GRADES[phase];

    setAttributes(element, {
      'data-lighting-state': 'active',
      'data-lighting-phase': phase,
      'data-lighting-source': source,
      'data-lighting-transition': legacy || this.prefersReducedMotion() ? 'static' : 'smooth',
      'data-lighting-legacy-override': legacy ? 'active' : 'inactive',
      'data-lighting-brightness': fixed(grade.brightness, 2),
      'data-lighting-contrast': fixed(grade.contrast, 2),
      'data-lighting-saturation': fixed(grade.saturation, 2),
    });
    const grading = {
      '--lighting-brightness': String(grade.brightness),
      '--lighting-contrast': String(grade.contrast),
      '--lighting-saturation': String(grade.saturation),
    };
    setProperties(element, { ...grading, '--lighting-tint': grade.tint });
    setAttributes(masterScene, { 'data-lighting-phase': phase, 'data-lighting-source': source });
    // The tint as well, so the master scene can lay it into its graded artwork.
    setProperties(masterScene, { ...grading, '--lighting-tint': grade.tint });
  };
}

// Unchanged values are skipped so the minute tick does not invalidate style.
function setAttributes(element: HTMLElement, values: Record<string, string>): void {
  for (const [name, value] of Object.entries(values)) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }
}

function setProperties(element: HTMLElement, values: Record<string, string>): void {
  for (const [name, value] of Object.entries(values)) {
    if (element.style.getPropertyValue(name) !== value) element.style.setProperty(name, value);
  }
}
