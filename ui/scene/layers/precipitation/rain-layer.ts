import { GRAPHICS_PROFILE_ATTRIBUTE, SCENE_PLAN_ATTRIBUTES, SceneLayerBase, type LayerConditions, type PublishedScenePlan } from '../../kit';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { setAttributes, setProperties } from '../element-writes';
import { PrecipitationCrossfade } from './precipitation-crossfade';
import { precipitationAttributes, readPrecipitationInputs } from './precipitation-inputs';
import { planPrecipitation, rainMotion, RAIN_OPACITY } from './precipitation-plan';
import { RainPainter } from './rain-painter';

export interface PrecipitationLayerOptions {
  prefersReducedMotion?: () => boolean;
}

export function precipitationWatch(kind: 'rain' | 'snow'): string[] {
  return [...SCENE_PLAN_ATTRIBUTES, GRAPHICS_PROFILE_ATTRIBUTE, ...precipitationAttributes(kind)];
}

/** Two sheets of slanted streaks on one canvas, by the rain share of the precipitation. */
export class RainLayer extends SceneLayerBase {
  private crossfade: PrecipitationCrossfade | null = null;
  private painter: RainPainter | null = null;

  constructor(options: PrecipitationLayerOptions = {}) {
    super({ watch: precipitationWatch('rain'), ...options });
  }

  protected mount(_host: HTMLElement, scene: HTMLElement): HTMLElement {
    const element = document.createElement('div');
    element.className = 'rain-layer';
    element.setAttribute('aria-hidden', 'true');
    this.painter = new RainPainter(element, (pace, bands) => {
      element.setAttribute('data-rain-steps-per-second', String(pace));
      element.setAttribute('data-rain-bands', String(bands));
    });
    element.setAttribute('data-rain-steps-per-second', String(this.painter.stepsPerSecond));
    element.setAttribute('data-rain-bands', String(this.painter.bands));
    this.crossfade = new PrecipitationCrossfade(element, 'rain');
    this.listen(scene, SCENE_WEATHER_CHANGE_EVENT, this.update);
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    return element;
  }

  protected override unmount(): void {
    this.crossfade?.cancel();
    this.crossfade = null;
    this.painter?.dispose();
    this.painter = null;
    this.element?.setAttribute('data-rain-state', 'idle');
  }

  protected render(published: PublishedScenePlan | null, conditions: LayerConditions): void {
    const { scene, element, crossfade, painter } = this;
    if (!scene || !element || !crossfade || !painter) return;
    const inputs = readPrecipitationInputs('rain', scene, published, conditions);
    const plan = planPrecipitation('rain', inputs);
    crossfade.cancel();
    const outcome = crossfade.decide(plan);
    const visible = outcome.shown !== 'off';
    const motion = rainMotion(plan.windSpeed, plan.windDirection);
    setAttributes(element, {
      'data-rain-state': visible ? (outcome.fadingOut ? 'transitioning' : 'visible') : 'off',
      'data-rain-intensity': outcome.shown,
      'data-rain-source': plan.source,
      'data-rain-plan': plan.planned ? 'active' : 'inactive',
      'data-rain-transition': plan.transition,
      'data-rain-motion': visible && conditions.motion === 'smooth' ? 'drift' : 'static',
      'data-rain-legacy-override': conditions.legacy ? 'active' : 'inactive',
      'data-rain-preview': inputs.previewRate === null ? 'off' : fixed(inputs.previewRate, 2),
      'data-rain-rate': fixed(plan.effectiveRate, 2),
      'data-rain-raw-rate': fixed(plan.rawRate, 2),
      'data-rain-share': fixed(plan.share, 2),
      'data-rain-scene-mode': inputs.sceneMode ?? 'legacy-auto',
      'data-rain-temperature': `${fixed(plan.temperature, 1)} °C`,
      'data-rain-wind': `${fixed(plan.windSpeed, 1)} m/s · ${fixed(Math.round(plan.windDirection), 0)}°`,
    });
    const names = ['near-a', 'near-b', 'near-c', 'far-a', 'far-b', 'far-c'];
    const angles: Record<string, string> = {};
    names.forEach((name, index) => { angles[`--rain-angle-${name}`] = `${fixed(motion.angles[index]!, 1)}deg`; });
    const still = conditions.motion !== 'smooth';
    painter.show({ intensity: outcome.shown, still, motion });
    setProperties(element, {
      ...angles,
      '--rain-intensity': String(RAIN_OPACITY[outcome.shown]),
      '--rain-speed-near': `${fixed(motion.nearSeconds, 2)}s`,
      '--rain-speed-far': `${fixed(motion.farSeconds, 2)}s`,
    });
    crossfade.run(plan, outcome, () => {
      setAttributes(element, { 'data-rain-state': 'off', 'data-rain-intensity': 'off' });
      setProperties(element, { '--rain-intensity': '0' });
      painter.show({ intensity: 'off', still: true, motion });
    });
  }
}
