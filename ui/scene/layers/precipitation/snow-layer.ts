import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { PrecipitationCrossfade } from './precipitation-crossfade';
import { precipitationAttributes, readPrecipitationInputs } from './precipitation-inputs';
import { flakeCap, planPrecipitation, snowMotion, SNOW_FLAKES } from './precipitation-plan';
import { mediaPrefersReducedMotion, setAttribute, setProperty, type PrecipitationLayerOptions } from './rain-layer';
import { SnowPainter } from './snow-painter';

/**
 * A fixed pool of falling flakes in four depth rows, painted on one canvas;
 * intensity only changes how many of the pool are drawn.
 */
export class SnowLayer {
  private scene: HTMLElement | null = null;
  private element: HTMLDivElement | null = null;
  private painter: SnowPainter | null = null;
  private observer: MutationObserver | null = null;
  private crossfade: PrecipitationCrossfade | null = null;
  private readonly prefersReducedMotion: () => boolean;

  constructor(options: PrecipitationLayerOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? mediaPrefersReducedMotion;
  }

  start(scene?: HTMLElement): void {
    if (this.scene || !scene) return;
    const master = scene.querySelector<HTMLElement>('.master-scene');
    if (!master) return;
    const element = document.createElement('div');
    element.className = 'snow-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-snow-depth-layers', '4');
    const field = document.createElement('div');
    field.className = 'snow-field';
    element.append(field);
    master.append(element);
    this.painter = new SnowPainter(field);
    this.scene = scene;
    this.element = element;
    this.crossfade = new PrecipitationCrossfade(element, 'snow');
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, this.evaluate);
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.observer = new MutationObserver(this.evaluate);
    this.observer.observe(scene, { attributes: true, attributeFilter: precipitationAttributes('snow') });
    this.evaluate();
  }

  stop(): void {
    if (!this.scene) return;
    this.crossfade?.cancel();
    this.observer?.disconnect();
    this.observer = null;
    this.scene.removeEventListener(SCENE_WEATHER_CHANGE_EVENT, this.evaluate);
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.element?.setAttribute('data-snow-state', 'idle');
    this.element?.remove();
    this.painter?.dispose();
    this.painter = null;
    this.element = null;
    this.crossfade = null;
    this.scene = null;
  }

  private readonly evaluate = (): void => {
    const { scene, element, crossfade } = this;
    if (!scene || !element || !crossfade) return;
    const inputs = readPrecipitationInputs('snow', scene, this.prefersReducedMotion());
    const plan = planPrecipitation('snow', inputs);
    crossfade.cancel();
    const outcome = crossfade.decide(plan);
    const visible = outcome.shown !== 'off';
    const count = Math.min(SNOW_FLAKES[outcome.shown], flakeCap(outcome.shown, inputs.legacy));
    const motion = snowMotion(plan.windSpeed, plan.windDirection);
    const still = inputs.legacy || inputs.reducedMotion;
    const attributes: Record<string, string> = {
      'data-snow-state': visible ? (outcome.fadingOut ? 'transitioning' : 'visible') : 'off',
      'data-snow-intensity': outcome.shown,
      'data-snow-source': plan.source,
      'data-snow-transition': plan.transition,
      'data-snow-motion': visible && !still ? 'drift' : 'static',
      'data-snow-legacy-override': inputs.legacy ? 'active' : 'inactive',
      'data-snow-preview': inputs.previewIntensity ?? 'off',
      'data-snow-plan': plan.planned ? 'active' : 'inactive',
      'data-snow-rate': fixed(plan.effectiveRate, 2),
      'data-snow-raw-rate': fixed(plan.rawRate, 2),
      'data-snow-share': fixed(plan.share, 2),
      'data-snow-scene-mode': inputs.sceneMode ?? 'legacy-auto',
      'data-snow-temperature': `${fixed(plan.temperature, 1)} °C`,
      'data-snow-wind': `${fixed(plan.windSpeed, 1)} m/s · ${fixed(Math.round(plan.windDirection), 0)}°`,
      'data-snow-flake-count': String(count),
      'data-snow-wind-strength': fixed(motion.strength, 2),
    };
    for (const [name, value] of Object.entries(attributes)) setAttribute(element, name, value);
    this.painter?.show({ count, intensity: outcome.shown, still, legacy: inputs.legacy, windPixels: motion.windOffsetPixels, speedFactor: motion.speedFactor });
    setProperty(element, '--snow-opacity', visible ? '1' : '0');
    setProperty(element, '--snow-wind-x', `${fixed(motion.windOffsetPixels, 1)}px`);
    setProperty(element, '--snow-speed-factor', fixed(motion.speedFactor, 2));
    crossfade.run(plan, outcome, () => {
      setAttribute(element, 'data-snow-state', 'off');
      setAttribute(element, 'data-snow-intensity', 'off');
      setAttribute(element, 'data-snow-flake-count', '0');
      setProperty(element, '--snow-opacity', '0');
      this.painter?.show({ count: 0, intensity: 'off', still: true, legacy: inputs.legacy, windPixels: 0, speedFactor: 1 });
    });
  };
}
