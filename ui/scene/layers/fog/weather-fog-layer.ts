import { GRAPHICS_PROFILE_ATTRIBUTE, SceneLayerBase, type LayerConditions, type PublishedScenePlan } from '../../kit';
import { isEmptyWeatherDetail, normalizeOrchestratorWeather, type OrchestratorWeather } from '../../orchestrator/orchestrator-weather';
import type { FogLevel } from '../../orchestrator/scene-plan';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { setAttributes, setProperties } from '../element-writes';
import { gradientBitmap } from '../gradient-bitmap';
import { FOG_BANK_GRADIENTS } from './fog-bank-gradients';
import { FOG_LEVELS, planWeatherFog } from './weather-fog-plan';

const WATCHED = ['data-fog-preview', 'data-scene-fog-level', 'data-scene-plan-fog', 'data-scene-transition-fog', GRAPHICS_PROFILE_ATTRIBUTE];

function level(value: string | null): FogLevel | null {
  return value !== null && FOG_LEVELS.includes(value as FogLevel) ? (value as FogLevel) : null;
}

/** Two fog banks at one of four levels, from the scene plan or a preview. */
export class WeatherFogLayer extends SceneLayerBase {
  private weather: OrchestratorWeather = normalizeOrchestratorWeather(undefined);

  constructor(options: { prefersReducedMotion?: () => boolean } = {}) {
    super({ watch: WATCHED, ...options });
  }

  protected mount(_host: HTMLElement, scene: HTMLElement): HTMLElement {
    const element = document.createElement('div');
    element.className = 'fog-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-fog-plan', 'inactive');
    const low = document.createElement('div');
    low.className = 'fog-bank fog-bank-low';
    const high = document.createElement('div');
    high.className = 'fog-bank fog-bank-high';
    element.append(low, high);
    setProperties(element, {
      '--fog-bank-image': gradientBitmap(FOG_BANK_GRADIENTS.base),
      '--fog-bank-image-light': gradientBitmap(FOG_BANK_GRADIENTS.light),
      '--fog-bank-image-moderate': gradientBitmap(FOG_BANK_GRADIENTS.moderate),
    });
    this.listen(scene, SCENE_WEATHER_CHANGE_EVENT, (event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (!isEmptyWeatherDetail(detail)) this.weather = normalizeOrchestratorWeather(detail);
      this.update();
    });
    this.listen(window, QUALITY_PROFILE_CHANGE_EVENT, this.update);
    return element;
  }

  protected override unmount(): void {
    this.element?.setAttribute('data-fog-state', 'idle');
  }

  protected render(published: PublishedScenePlan | null, conditions: LayerConditions): void {
    const { scene, element } = this;
    if (!scene || !element) return;
    // An absent fog level or switch reads as absent here, not as "none".
    const plan = planWeatherFog({
      preview: level(scene.getAttribute('data-fog-preview')),
      sceneLevel: published && scene.hasAttribute('data-scene-fog-level') ? published.plan.fogLevel : null,
      plan: published && scene.hasAttribute('data-scene-plan-fog') ? published.plan.fog : null,
      sceneTransition: published ? published.transition.fog : null,
      weather: this.weather,
      legacy: conditions.legacy,
      reducedMotion: conditions.reducedMotion,
    });
    setAttributes(element, {
      'data-fog-state': plan.visible ? 'visible' : 'hidden',
      'data-fog-level': plan.level,
      'data-fog-height': plan.height,
      'data-fog-motion': plan.motion,
      'data-fog-legacy-override': conditions.legacy ? 'active' : 'inactive',
      'data-fog-source': plan.source,
      'data-fog-plan': plan.planned ? 'active' : 'inactive',
      'data-fog-transition': plan.transition,
      'data-fog-density': fixed(plan.density, 2),
      'data-fog-visibility': published ? fixed(published.weather.visibilityMeters, 0) : fixed(Math.round(this.weather.visibilityMeters), 0),
      'data-fog-humidity': published ? fixed(published.weather.humidity, 2) : fixed(this.weather.humidity, 2),
    });
    setProperties(element, { '--fog-density': fixed(plan.density, 2) });
  }
}
