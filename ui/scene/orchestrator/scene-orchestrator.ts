import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';
import { isEmptyWeatherDetail, normalizeOrchestratorWeather, type OrchestratorWeather } from './orchestrator-weather';
import { writeScenePlan } from './published-plan';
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
    writeScenePlan(scene, { weather: w, plan, transition });
    this.previousPlan = plan;
  }
}
