import type { LayerSwitch, PrecipitationMode, ScenePlan } from './scene-plan';

export type LayerTransition = 'instant' | 'fade-in' | 'fade-out';
export type PrecipitationTransition = LayerTransition | 'crossfade';

export interface TransitionPlan {
  kind: PrecipitationTransition;
  state: 'planned' | 'idle';
  fromPrecipitation: PrecipitationMode;
  toPrecipitation: PrecipitationMode;
  rain: PrecipitationTransition;
  snow: PrecipitationTransition;
  fog: LayerTransition;
  clouds: LayerTransition;
}

function switchTransition(from: LayerSwitch, to: LayerSwitch): LayerTransition {
  if (from === to) return 'instant';
  return to === 'active' ? 'fade-in' : 'fade-out';
}

/** How each layer moves from the previously published plan to the new one. */
export function planTransition(previous: ScenePlan, next: ScenePlan): TransitionPlan {
  const precipitationSwitch =
    previous.precipitationMode !== next.precipitationMode &&
    previous.precipitationMode !== 'none' &&
    next.precipitationMode !== 'none';
  const rain: PrecipitationTransition = precipitationSwitch ? 'crossfade' : switchTransition(previous.rain, next.rain);
  const snow: PrecipitationTransition = precipitationSwitch ? 'crossfade' : switchTransition(previous.snow, next.snow);
  const fog = switchTransition(previous.fog, next.fog);
  const clouds = switchTransition(previous.clouds, next.clouds);
  const moving = ([rain, snow, fog, clouds] as PrecipitationTransition[]).find((value) => value !== 'instant');
  return {
    kind: precipitationSwitch ? 'crossfade' : (moving ?? 'instant'),
    state: moving ? 'planned' : 'idle',
    fromPrecipitation: previous.precipitationMode,
    toPrecipitation: next.precipitationMode,
    rain,
    snow,
    fog,
    clouds,
  };
}
