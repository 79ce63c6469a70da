import type { PublishedScenePlan } from '../../kit';
import { INTENSITIES, type PrecipitationInputs, type PrecipitationIntensity, type PrecipitationKind } from './precipitation-plan';

function finite(scene: HTMLElement, name: string): number | null {
  const text = scene.getAttribute(name);
  if (text === null || text.trim() === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** The scene attributes besides the plan that a precipitation layer watches. */
export function precipitationAttributes(kind: PrecipitationKind): string[] {
  return [
    kind === 'rain' ? 'data-rain-preview-rate' : 'data-snow-preview',
    'data-provider-mode',
    'data-weather-precipitation',
    'data-weather-temperature',
    'data-weather-wind-speed',
    'data-weather-wind-direction',
  ];
}

/** The plan's values where there is a plan; the published weather and previews otherwise and besides. */
export function readPrecipitationInputs(
  kind: PrecipitationKind,
  scene: HTMLElement,
  published: PublishedScenePlan | null,
  conditions: { legacy: boolean; reducedMotion: boolean },
): PrecipitationInputs {
  let previewRate: number | null = null;
  let previewIntensity: PrecipitationIntensity | null = null;
  if (kind === 'rain') {
    const rate = finite(scene, 'data-rain-preview-rate');
    previewRate = rate === null ? null : Math.max(0, rate);
  } else {
    const value = scene.getAttribute('data-snow-preview') as PrecipitationIntensity | null;
    previewIntensity = value !== null && INTENSITIES.includes(value) ? value : null;
  }
  const weatherRate = finite(scene, 'data-weather-precipitation');
  const plan = published?.plan;
  return {
    previewRate,
    previewIntensity,
    sceneRate: published ? published.weather.precipitationRate : null,
    weatherRate: weatherRate === null ? null : Math.max(0, weatherRate),
    sceneTemperature: published ? published.weather.temperatureCelsius : null,
    weatherTemperature: finite(scene, 'data-weather-temperature'),
    windSpeed: finite(scene, 'data-weather-wind-speed'),
    windDirection: finite(scene, 'data-weather-wind-direction'),
    sceneMode: plan?.precipitationMode ?? null,
    plan: plan ? plan[kind] : null,
    otherPlan: plan ? plan[kind === 'rain' ? 'snow' : 'rain'] : null,
    sceneTransition: published ? published.transition[kind] : null,
    providerMode: scene.getAttribute('data-provider-mode'),
    legacy: conditions.legacy,
    reducedMotion: conditions.reducedMotion,
  };
}
