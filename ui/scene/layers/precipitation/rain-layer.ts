import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { PrecipitationCrossfade } from './precipitation-crossfade';
import { precipitationAttributes, readPrecipitationInputs } from './precipitation-inputs';
import { planPrecipitation, rainMotion, RAIN_OPACITY } from './precipitation-plan';
import { rainSheetBackground } from './rain-tiles';

export interface PrecipitationLayerOptions {
  prefersReducedMotion?: () => boolean;
}

export function mediaPrefersReducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** Two painted sheets of slanted streaks, by the rain share of the precipitation. */
export class RainLayer {
  private scene: HTMLElement | null = null;
  private element: HTMLDivElement | null = null;
  private observer: MutationObserver | null = null;
  private crossfade: PrecipitationCrossfade | null = null;
  private sheets: { near: HTMLDivElement; far: HTMLDivElement } | null = null;
  private paintedKey = '';
  private readonly prefersReducedMotion: () => boolean;

  constructor(options: PrecipitationLayerOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? mediaPrefersReducedMotion;
  }

  start(scene?: HTMLElement): void {
    if (this.scene || !scene) return;
    const master = scene.querySelector<HTMLElement>('.master-scene');
    if (!master) return;
    const element = document.createElement('div');
    element.className = 'rain-layer';
    element.setAttribute('aria-hidden', 'true');
    const far = document.createElement('div');
    far.className = 'rain-sheet rain-sheet-far';
    const near = document.createElement('div');
    near.className = 'rain-sheet rain-sheet-near';
    element.append(far, near);
    this.sheets = { near, far };
    this.paintedKey = '';
    master.append(element);
    this.scene = scene;
    this.element = element;
    this.crossfade = new PrecipitationCrossfade(element, 'rain');
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, this.evaluate);
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.observer = new MutationObserver(this.evaluate);
    this.observer.observe(scene, { attributes: true, attributeFilter: precipitationAttributes('rain') });
    this.evaluate();
  }

  stop(): void {
    if (!this.scene) return;
    this.crossfade?.cancel();
    this.observer?.disconnect();
    this.observer = null;
    this.scene.removeEventListener(SCENE_WEATHER_CHANGE_EVENT, this.evaluate);
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.element?.setAttribute('data-rain-state', 'idle');
    this.element?.remove();
    this.element = null;
    this.crossfade = null;
    this.sheets = null;
    this.scene = null;
  }

  /** The streak tiles change only with the intensity and the wind's angles. */
  private paintSheets(intensity: string, angles: readonly number[]): void {
    if (!this.sheets || intensity === 'off') return;
    const rounded = angles.map((angle) => Math.round(angle * 10) / 10);
    const key = `${intensity}:${rounded.join(',')}`;
    if (key === this.paintedKey) return;
    this.paintedKey = key;
    const shown = intensity as 'light' | 'moderate' | 'heavy';
    this.sheets.near.style.setProperty('--rain-tiles', rainSheetBackground('near', shown, rounded.slice(0, 3)));
    this.sheets.far.style.setProperty('--rain-tiles', rainSheetBackground('far', shown, rounded.slice(3)));
  }

  private readonly evaluate = (): void => {
    const { scene, element, crossfade } = this;
    if (!scene || !element || !crossfade) return;
    const inputs = readPrecipitationInputs('rain', scene, this.prefersReducedMotion());
    const plan = planPrecipitation('rain', inputs);
    crossfade.cancel();
    const outcome = crossfade.decide(plan);
    const visible = outcome.shown !== 'off';
    const motion = rainMotion(plan.windSpeed, plan.windDirection);
    const still = inputs.legacy || inputs.reducedMotion;
    const attributes: Record<string, string> = {
      'data-rain-state': visible ? (outcome.fadingOut ? 'transitioning' : 'visible') : 'off',
      'data-rain-intensity': outcome.shown,
      'data-rain-source': plan.source,
      'data-rain-plan': plan.planned ? 'active' : 'inactive',
      'data-rain-transition': plan.transition,
      'data-rain-motion': visible && !still ? 'drift' : 'static',
      'data-rain-legacy-override': inputs.legacy ? 'active' : 'inactive',
      'data-rain-preview': inputs.previewRate === null ? 'off' : fixed(inputs.previewRate, 2),
      'data-rain-rate': fixed(plan.effectiveRate, 2),
      'data-rain-raw-rate': fixed(plan.rawRate, 2),
      'data-rain-share': fixed(plan.share, 2),
      'data-rain-scene-mode': inputs.sceneMode ?? 'legacy-auto',
      'data-rain-temperature': `${fixed(plan.temperature, 1)} °C`,
      'data-rain-wind': `${fixed(plan.windSpeed, 1)} m/s · ${fixed(Math.round(plan.windDirection), 0)}°`,
    };
    for (const [name, value] of Object.entries(attributes)) setAttribute(element, name, value);
    const names = ['near-a', 'near-b', 'near-c', 'far-a', 'far-b', 'far-c'];
    names.forEach((name, index) => setProperty(element, `--rain-angle-${name}`, `${fixed(motion.angles[index]!, 1)}deg`));
    this.paintSheets(outcome.shown, motion.angles);
    setProperty(element, '--rain-intensity', String(RAIN_OPACITY[outcome.shown]));
    setProperty(element, '--rain-speed-near', `${fixed(motion.nearSeconds, 2)}s`);
    setProperty(element, '--rain-speed-far', `${fixed(motion.farSeconds, 2)}s`);
    setProperty(element, '--rain-steps-near', String(stepsAt30Hz(motion.nearSeconds)));
    setProperty(element, '--rain-steps-far', String(stepsAt30Hz(motion.farSeconds)));
    crossfade.run(plan, outcome, () => {
      setAttribute(element, 'data-rain-state', 'off');
      setAttribute(element, 'data-rain-intensity', 'off');
      setProperty(element, '--rain-intensity', '0');
    });
  };
}

/** Steps of a cycle so the sheet moves about 30 times a second. */
function stepsAt30Hz(seconds: number): number {
  return Math.max(1, Math.round(seconds * PRECIPITATION_STEPS_PER_SECOND));
}

export const PRECIPITATION_STEPS_PER_SECOND = 30;

export function setAttribute(element: HTMLElement, name: string, value: string): void {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

export function setProperty(element: HTMLElement, name: string, value: string): void {
  if (element.style.getPropertyValue(name) !== value) element.style.setProperty(name, value);
}
