import { isEmptyWeatherDetail, normalizeOrchestratorWeather, type OrchestratorWeather } from '../../orchestrator/orchestrator-weather';
import type { FogLevel } from '../../orchestrator/scene-plan';
import { QUALITY_PROFILE_CHANGE_EVENT } from '../../quality/quality-profiles';
import { fixed } from '../../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene-weather';
import { mediaPrefersReducedMotion, setAttribute, setProperty, type PrecipitationLayerOptions } from '../precipitation/rain-layer';
import { FOG_LEVELS, planWeatherFog } from './weather-fog-plan';

const WATCHED = ['data-fog-preview', 'data-scene-fog-level', 'data-scene-plan-fog', 'data-scene-transition-fog', 'data-graphics-profile'];

function level(value: string | null): FogLevel | null {
  return value !== null && FOG_LEVELS.includes(value as FogLevel) ? (value as FogLevel) : null;
}

/** Two fog banks at one of four levels, from the scene plan or a preview. */
export class WeatherFogLayer {
  private scene: HTMLElement | null = null;
  private element: HTMLDivElement | null = null;
  private observer: MutationObserver | null = null;
  private weather: OrchestratorWeather = normalizeOrchestratorWeather(undefined);
  private readonly prefersReducedMotion: () => boolean;

  constructor(options: PrecipitationLayerOptions = {}) {
    this.prefersReducedMotion = options.prefersReducedMotion ?? mediaPrefersReducedMotion;
  }

  start(scene?: HTMLElement): void {
    if (this.scene || !scene) return;
    const master = scene.querySelector<HTMLElement>('.master-scene');
    if (!master) return;
    const element = document.createElement('div');
    element.className = 'fog-layer';
    element.setAttribute('aria-hidden', 'true');
    element.setAttribute('data-fog-plan', 'inactive');
    const low = document.createElement('div');
    low.className = 'fog-bank fog-bank-low';
    const high = document.createElement('div');
    high.className = 'fog-bank fog-bank-high';
    element.append(low, high);
    master.append(element);
    this.scene = scene;
    this.element = element;
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, this.onWeatherChange);
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.observer = new MutationObserver(this.evaluate);
    this.observer.observe(scene, { attributes: true, attributeFilter: WATCHED });
    this.evaluate();
  }

  stop(): void {
    if (!this.scene) return;
    this.observer?.disconnect();
    this.observer = null;
    this.scene.removeEventListener(SCENE_WEATHER_CHANGE_EVENT, this.onWeatherChange);
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, this.evaluate);
    this.element?.setAttribute('data-fog-state', 'idle');
    this.element?.remove();
    this.element = null;
    this.scene = null;
  }

  private readonly onWeatherChange = (event: Event): void => {
    const detail = (event as CustomEvent<unknown>).detail;
    if (!isEmptyWeatherDetail(detail)) this.weather = normalizeOrchestratorWeather(detail);
    this.evaluate();
  };

  private readonly evaluate = (): void => {
    const { scene, element } = this;
    if (!scene || !element) return;
    const legacy = scene.getAttribute('data-graphics-profile') === 'legacy';
    const plan = planWeatherFog({
      preview: level(scene.getAttribute('data-fog-preview')),
      sceneLevel: level(scene.getAttribute('data-scene-fog-level')),
      plan: scene.getAttribute('data-scene-plan-fog'),
      sceneTransition: scene.getAttribute('data-scene-transition-fog'),
      weather: this.weather,
      legacy,
      reducedMotion: this.prefersReducedMotion(),
    });
    const attributes: Record<string, string> = {
      'data-fog-state': plan.visible ? 'visible' : 'hidden',
      'data-fog-level': plan.level,
      'data-fog-height': plan.height,
      'data-fog-motion': plan.motion,
      'data-fog-legacy-override': legacy ? 'active' : 'inactive',
      'data-fog-source': plan.source,
      'data-fog-plan': plan.planned ? 'active' : 'inactive',
      'data-fog-transition': plan.transition,
      'data-fog-density': fixed(plan.density, 2),
      'data-fog-visibility': scene.getAttribute('data-scene-visibility') ?? fixed(Math.round(this.weather.visibilityMeters), 0),
      'data-fog-humidity': scene.getAttribute('data-scene-humidity') ?? fixed(this.weather.humidity, 2),
    };
    for (const [name, value] of Object.entries(attributes)) setAttribute(element, name, value);
    setProperty(element, '--fog-density', fixed(plan.density, 2));
  };
}
