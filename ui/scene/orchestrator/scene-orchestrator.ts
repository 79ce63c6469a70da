import { fixed } from '../scene-math';
import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';
import { isEmptyWeatherDetail, normalizeOrchestratorWeather, type OrchestratorWeather } from './orchestrator-weather';
import { planScene, type ScenePlan } from './scene-plan';
import { planTransition } from './transition-plan';

/**
 * Turns each scene-weather event into a scene plan and a transition plan and
 * publishes both as data attributes. It attaches to the scene element before
 * any layer, so the layers always read current attributes.
 */
export class SceneOrchestrator {
  private scene: HTMLElement | null = null;
  private weather: OrchestratorWeather = normalizeOrchestratorWeather(undefined);
  private previousPlan: ScenePlan | null = null;

  start(sceneElement?: HTMLElement): void {
    if (this.scene || !sceneElement) return;
    this.scene = sceneElement;
    sceneElement.addEventListener(SCENE_WEATHER_CHANGE_EVENT, this.onWeatherChange);
    this.publish();
  }

  stop(): void {
    this.scene?.removeEventListener(SCENE_WEATHER_CHANGE_EVENT, this.onWeatherChange);
    this.scene = null;
    this.previousPlan = null;
  }

  getState(): OrchestratorWeather {
    return { ...this.weather };
  }

  private readonly onWeatherChange = (event: Event): void => {
    const detail = (event as CustomEvent<unknown>).detail;
    if (!isEmptyWeatherDetail(detail)) this.weather = normalizeOrchestratorWeather(detail);
    this.publish();
  };

  private publish(): void {
    const scene = this.scene;
    if (!scene) return;
    const w = this.weather;
    const plan = planScene(w);
    const transition = planTransition(this.previousPlan ?? plan, plan);
    const entries: Array<[string, string]> = [
      ['temperature', fixed(w.temperatureCelsius, 1)],
      ['precipitation', fixed(w.precipitationRate, 2)],
      ['precipitation-mode', plan.precipitationMode],
      ['fog-level', plan.fogLevel],
      ['wind-speed', fixed(w.windSpeed, 1)],
      ['wind-direction', fixed(w.windDirection, 0)],
      ['cloud-cover', fixed(w.cloudCover, 2)],
      ['cloud-visibility', plan.cloudVisibility],
      ['humidity', fixed(w.humidity, 2)],
      ['visibility', fixed(Math.round(w.visibilityMeters), 0)],
      ['dew-point', fixed(w.dewPointCelsius, 1)],
      ['condition', w.condition],
      ['plan-rain', plan.rain],
      ['plan-snow', plan.snow],
      ['plan-fog', plan.fog],
      ['plan-clouds', plan.clouds],
      ['plan', 'v1'],
      ['transition', transition.kind],
      ['transition-state', transition.state],
      ['transition-from', transition.fromPrecipitation],
      ['transition-to', transition.toPrecipitation],
      ['transition-rain', transition.rain],
      ['transition-snow', transition.snow],
      ['transition-fog', transition.fog],
      ['transition-clouds', transition.clouds],
      ['transition-engine', 'v1-plan'],
      ['engine', 'v1-orchestrate'],
    ];
    for (const [name, value] of entries) scene.setAttribute(`data-scene-${name}`, value);
    this.previousPlan = plan;
  }
}
