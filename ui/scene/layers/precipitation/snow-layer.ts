import { SceneLayerBase, type LayerConditions, type PublishedScenePlan } from '../../kit';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { setAttributes, setProperties } from '../element-writes';
import { PrecipitationCrossfade } from './precipitation-crossfade';
import { readPrecipitationInputs } from './precipitation-inputs';
import { flakeCap, planPrecipitation, snowMotion, SNOW_FLAKES } from './precipitation-plan';
import { precipitationWatch, type PrecipitationLayerOptions } from './rain-layer';
import { SnowPainter } from './snow-painter';

/**
 * A fixed pool of falling flakes in four depth rows, painted on one canvas;
 * intensity only changes how many of the pool are drawn.
 */
export class SnowLayer extends SceneLayerBase {
  private painter: SnowPainter | null = null;
  private crossfade: PrecipitationCrossfade | null = null;

  constructor(options: PrecipitationLayerOptions = {}) {
    super({ watch: precipitationWatch('snow'), ...options });
  }

  protected mount(_host: HTMLElement, scene: HTMLElement): HTMLElement {
    const element = document.createElement('div');
    element.className = 'snow-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-snow-depth-layers', '4');
    const field = document.createElement('div');
    field.className = 'snow-field';
    element.append(field);
    this.painter = new SnowPainter(field, (pace, bands) => {
      element.setAttribute('data-snow-steps-per-second', String(pace));
      element.setAttribute('data-snow-bands', String(bands));
    });
    element.setAttribute('data-snow-steps-per-second', String(this.painter.stepsPerSecond));
    element.setAttribute('data-snow-bands', String(this.painter.bands));
    this.crossfade = new PrecipitationCrossfade(element, 'snow');
    this.listen(scene, SCENE_WEATHER_CHANGE_EVENT, this.update);
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    return element;
  }

  protected override unmount(): void {
    this.crossfade?.cancel();
    this.crossfade = null;
    this.painter?.dispose();
    this.painter = null;
    this.element?.setAttribute('data-snow-state', 'idle');
  }

  protected render(published: PublishedScenePlan | null, conditions: LayerConditions): void {
    const { scene, element, crossfade, painter } = this;
    if (!scene || !element || !crossfade || !painter) return;
    const inputs = readPrecipitationInputs('snow', scene, published, conditions);
    const plan = planPrecipitation('snow', inputs);
    crossfade.cancel();
    const outcome = crossfade.decide(plan);
    const visible = outcome.shown !== 'off';
    const count = Math.min(SNOW_FLAKES[outcome.shown], flakeCap(outcome.shown, conditions.legacy));
    const motion = snowMotion(plan.windSpeed, plan.windDirection);
    const still = conditions.motion === 'static';
    setAttributes(element, {
      'data-snow-state': visible ? (outcome.fadingOut ? 'transitioning' : 'visible') : 'off',
      'data-snow-intensity': outcome.shown,
      'data-snow-source': plan.source,
      'data-snow-transition': plan.transition,
      'data-snow-motion': visible && !still ? 'drift' : 'static',
      'data-snow-legacy-override': conditions.legacy ? 'active' : 'inactive',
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
    });
    painter.show({ count, intensity: outcome.shown, still, legacy: conditions.legacy, windPixels: motion.windOffsetPixels, speedFactor: motion.speedFactor });
    setProperties(element, {
      '--snow-opacity': visible ? '1' : '0',
      '--snow-wind-x': `${fixed(motion.windOffsetPixels, 1)}px`,
      '--snow-speed-factor': fixed(motion.speedFactor, 2),
    });
    crossfade.run(plan, outcome, () => {
      setAttributes(element, { 'data-snow-state': 'off', 'data-snow-intensity': 'off', 'data-snow-flake-count': '0' });
      setProperties(element, { '--snow-opacity': '0' });
      painter.show({ count: 0, intensity: 'off', still: true, legacy: conditions.legacy, windPixels: 0, speedFactor: 1 });
    });
  }
}
