import { SceneLayerBase, GRAPHICS_PROFILE_ATTRIBUTE, type LayerConditions } from '../../kit';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { setAttributes, setProperties } from '../element-writes';
import { gradientBitmap } from '../gradient-bitmap';
import { GLOW, HAZE } from './atmosphere-gradients';

/** A faint haze and a breathing glow over the artwork. */
export class AtmosphereLayer extends SceneLayerBase {
  constructor(options: { prefersReducedMotion?: () => boolean } = {}) {
    super({ watch: [GRAPHICS_PROFILE_ATTRIBUTE], ...options });
  }

  protected mount(): HTMLElement {
    const element = document.createElement('div');
    element.className = 'atmosphere-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-atmosphere-state', 'idle');
    const haze = document.createElement('div');
    haze.className = 'atmosphere-layer-haze';
    const glow = document.createElement('div');
    glow.className = 'atmosphere-layer-glow';
    element.append(haze, glow);
    setProperties(element, { '--atmosphere-haze-image': gradientBitmap(HAZE), '--atmosphere-glow-image': gradientBitmap(GLOW) });
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    return element;
  }

  protected override unmount(): void {
    this.element?.setAttribute('data-atmosphere-state', 'idle');
  }

  protected render(_plan: unknown, conditions: LayerConditions): void {
    const element = this.element;
    if (!element) return;
    const moving = conditions.motion === 'smooth';
    setAttributes(element, {
      'data-atmosphere-state': moving ? 'active' : 'static',
      'data-atmosphere-legacy-override': conditions.legacy ? 'active' : 'inactive',
      'data-atmosphere-motion': moving ? 'drift' : 'static',
    });
  }
}
