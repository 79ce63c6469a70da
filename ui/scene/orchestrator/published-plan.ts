// The orchestrator's plan as the layers see it: `data-scene-*` attributes on
// the scene element. Writer and reader share the one list of names below, so
// a layer never parses attribute strings of its own.
import { fixed } from '../scene-math';
import { SCENE_CONDITIONS, type SceneCondition } from '../scene-weather';
import type { OrchestratorWeather } from './orchestrator-weather';
import type { CloudVisibility, FogLevel, LayerSwitch, PrecipitationMode, ScenePlan } from './scene-plan';
import type { LayerTransition, PrecipitationTransition, TransitionPlan } from './transition-plan';

/** Every published name, in writing order; the attribute is `data-scene-<name>`. */
export const SCENE_PLAN_NAMES = [
  'temperature', 'precipitation', 'precipitation-mode', 'fog-level', 'wind-speed', 'wind-direction',
  'cloud-cover', 'cloud-visibility', 'humidity', 'visibility', 'dew-point', 'condition',
  'plan-rain', 'plan-snow', 'plan-fog', 'plan-clouds', 'plan',
  'transition', 'transition-state', 'transition-from', 'transition-to',
  'transition-rain', 'transition-snow', 'transition-fog', 'transition-clouds', 'transition-engine', 'engine',
] as const;

export type ScenePlanName = (typeof SCENE_PLAN_NAMES)[number];

/** The attributes to observe for a layer that follows the plan. */
export const SCENE_PLAN_ATTRIBUTES: readonly string[] = SCENE_PLAN_NAMES.map((name) => `data-scene-${name}`);

/** What a layer reads back: the weather the plan was made from, the plan and its transition. */
export interface PublishedScenePlan {
  readonly weather: OrchestratorWeather;
  readonly plan: ScenePlan;
  readonly transition: TransitionPlan;
}

export function scenePlanAttributes(published: PublishedScenePlan): Record<ScenePlanName, string> {
  const { weather: w, plan, transition } = published;
  return {
    temperature: fixed(w.temperatureCelsius, 1),
    precipitation: fixed(w.precipitationRate, 2),
    'precipitation-mode': plan.precipitationMode,
    'fog-level': plan.fogLevel,
    'wind-speed': fixed(w.windSpeed, 1),
    'wind-direction': fixed(w.windDirection, 0),
    'cloud-cover': fixed(w.cloudCover, 2),
    'cloud-visibility': plan.cloudVisibility,
    humidity: fixed(w.humidity, 2),
    visibility: fixed(Math.round(w.visibilityMeters), 0),
    'dew-point': fixed(w.dewPointCelsius, 1),
    condition: w.condition,
    'plan-rain': plan.rain,
    'plan-snow': plan.snow,
    'plan-fog': plan.fog,
    'plan-clouds': plan.clouds,
    plan: 'v1',
    transition: transition.kind,
    'transition-state': transition.state,
    'transition-from': transition.fromPrecipitation,
    'transition-to': transition.toPrecipitation,
    'transition-rain': transition.rain,
    'transition-snow': transition.snow,
    'transition-fog': transition.fog,
    'transition-clouds': transition.clouds,
    'transition-engine': 'v1-plan',
    engine: 'v1-orchestrate',
  };
}

export function writeScenePlan(scene: HTMLElement, published: PublishedScenePlan): void {
  const values = scenePlanAttributes(published);
  for (const name of SCENE_PLAN_NAMES) scene.setAttribute(`data-scene-${name}`, values[name]);
}

const PRECIPITATION_MODES: readonly PrecipitationMode[] = ['none', 'rain', 'snow'];
const FOG_LEVELS: readonly FogLevel[] = ['none', 'light', 'moderate', 'dense'];
const CLOUD_VISIBILITIES: readonly CloudVisibility[] = ['normal', 'reduced', 'obscured'];
const SWITCHES: readonly LayerSwitch[] = ['inactive', 'active'];
const LAYER_TRANSITIONS: readonly LayerTransition[] = ['instant', 'fade-in', 'fade-out'];
const PRECIPITATION_TRANSITIONS: readonly PrecipitationTransition[] = [...LAYER_TRANSITIONS, 'crossfade'];

/**
 * The plan on the scene element, or null before the orchestrator has published
 * one. A value outside its set reads as the first (the "off") value, a number
 * that does not parse as 0.
 */
export function readScenePlan(scene: HTMLElement): PublishedScenePlan | null {
  const text = (name: ScenePlanName): string => scene.getAttribute(`data-scene-${name}`) ?? '';
  if (text('plan') !== 'v1') return null;
  const number = (name: ScenePlanName): number => {
    const value = Number(text(name));
    return text(name) !== '' && Number.isFinite(value) ? value : 0;
  };
  const oneOf = <T extends string>(name: ScenePlanName, values: readonly T[]): T => {
    const value = text(name) as T;
    return values.includes(value) ? value : values[0]!;
  };
  const condition = text('condition');
  return {
    weather: {
      temperatureCelsius: number('temperature'),
      precipitationRate: number('precipitation'),
      windSpeed: number('wind-speed'),
      windDirection: number('wind-direction'),
      cloudCover: number('cloud-cover'),
      humidity: number('humidity'),
      visibilityMeters: number('visibility'),
      dewPointCelsius: number('dew-point'),
      condition: SCENE_CONDITIONS.includes(condition as SceneCondition) ? (condition as SceneCondition) : 'unknown',
    },
    plan: {
      precipitationMode: oneOf('precipitation-mode', PRECIPITATION_MODES),
      fogLevel: oneOf('fog-level', FOG_LEVELS),
      cloudVisibility: oneOf('cloud-visibility', CLOUD_VISIBILITIES),
      rain: oneOf('plan-rain', SWITCHES),
      snow: oneOf('plan-snow', SWITCHES),
      fog: oneOf('plan-fog', SWITCHES),
      clouds: oneOf('plan-clouds', SWITCHES),
    },
    transition: {
      kind: oneOf('transition', PRECIPITATION_TRANSITIONS),
      state: oneOf('transition-state', ['idle', 'planned'] as const),
      fromPrecipitation: oneOf('transition-from', PRECIPITATION_MODES),
      toPrecipitation: oneOf('transition-to', PRECIPITATION_MODES),
      rain: oneOf('transition-rain', PRECIPITATION_TRANSITIONS),
      snow: oneOf('transition-snow', PRECIPITATION_TRANSITIONS),
      fog: oneOf('transition-fog', LAYER_TRANSITIONS),
      clouds: oneOf('transition-clouds', LAYER_TRANSITIONS),
    },
  };
}
