import { MINUTE_MS } from '../../core/time';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../quality/quality-profiles';
import { GRAPHICS_PROFILE_ATTRIBUTE, SceneLayerBase, type LayerConditions } from '../kit';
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
export class LightingPhaseLayer extends SceneLayerBase {
  private readonly now: () => Date;

  constructor(options: LightingPhaseLayerOptions = {}) {
    super({
      watch: ['data-lighting-phase-override', GRAPHICS_PROFILE_ATTRIBUTE],
      ...(options.prefersReducedMotion ? { prefersReducedMotion: options.prefersReducedMotion } : {}),
    });
    this.now = options.now ?? (() => new Date());
  }

  protected mount(): HTMLElement {
    const element = document.createElement('div');
    element.className = 'lighting-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-lighting-state', 'idle');
    // The first grade is shown as it is: easing in from the ungraded artwork
    // would repaint the whole scene on every frame while the probe measures.
    element.setAttribute('data-lighting-settling', 'true');
    this.afterFrames(2, () => element.removeAttribute('data-lighting-settling'));
    this.every(LIGHTING_REFRESH_MILLISECONDS, this.update);
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    return element;
  }

  protected override unmount(): void {
    this.element?.setAttribute('data-lighting-state', 'idle');
  }

  protected render(_plan: unknown, conditions: LayerConditions): void {
    const { scene, host: masterScene, element } = this;
    if (!scene || !masterScene || !element) return;
    const override = parseLightingOverride(scene.getAttribute('data-lighting-phase-override'));
    const phase = override ?? lightingPhaseAt(this.now());
    const source = override ? 'preview' : 'auto';
    const grade = LIGHTING_GRADES[phase];

    setAttributes(element, {
      'data-lighting-state': 'active',
      'data-lighting-phase': phase,
      'data-lighting-source': source,
      'data-lighting-transition': conditions.motion,
      'data-lighting-legacy-override': conditions.legacy ? 'active' : 'inactive',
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
  }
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
