import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { mediaPrefersReducedMotion, setAttribute, type PrecipitationLayerOptions } from '../precipitation/rain-layer';

/** A faint haze and a breathing glow over the artwork. */
export class AtmosphereLayer {
  private scene: HTMLElement | null = null;
  private element: HTMLDivElement | null = null;
  private observer: MutationObserver | null = null;
  private readonly prefersReducedMotion: () => boolean;

  constructor(options: PrecipitationLayerOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? mediaPrefersReducedMotion;
  }

  start(scene?: HTMLElement): void {
    if (this.scene || !scene) return;
    const master = scene.querySelector<HTMLElement>('.master-scene');
    if (!master) return;
    const element = document.createElement('div');
    element.className = 'atmosphere-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-atmosphere-state', 'idle');
    const haze = document.createElement('div');
    haze.className = 'atmosphere-layer-haze';
    const glow = document.createElement('div');
    glow.className = 'atmosphere-layer-glow';
    element.append(haze, glow);
    master.append(element);
    this.scene = scene;
    this.element = element;
    this.evaluate();
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.observer = new MutationObserver(this.evaluate);
    this.observer.observe(scene, { attributes: true, attributeFilter: ['data-graphics-profile'] });
  }

  stop(): void {
    if (!this.scene) return;
    this.observer?.disconnect();
    this.observer = null;
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    if (this.element) {
      this.element.setAttribute('data-atmosphere-state', 'idle');
      this.element.remove();
    }
    this.element = null;
    this.scene = null;
  }

  private readonly evaluate = (): void => {
    const { scene, element } = this;
    if (!scene || !element) return;
    const legacy = scene.getAttribute('data-graphics-profile') === 'legacy';
    const moving = !legacy && !this.prefersReducedMotion();
    setAttribute(element, 'data-atmosphere-state', moving ? 'active' : 'static');
    setAttribute(element, 'data-atmosphere-legacy-override', legacy ? 'active' : 'inactive');
    setAttribute(element, 'data-atmosphere-motion', moving ? 'drift' : 'static');
  };
}
