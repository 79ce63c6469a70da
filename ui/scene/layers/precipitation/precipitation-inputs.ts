import { INTENSITIES, type PrecipitationInputs, type PrecipitationIntensity, type PrecipitationKind } from './precipitation-plan';

function finite(scene: HTMLElement, name: string): number | null {
  const text = scene.getAttribute(name);
  if (text === null || text.trim() === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** The scene element's attributes a precipitation layer watches. */
export function precipitationAttributes(kind: PrecipitationKind): string[] {
  return [
    kind === 'rain' ? 'data-rain-preview-rate' : 'data-snow-preview',
    'data-graphics-profile',
    'data-provider-mode',
    'data-scene-precipitation-mode',
    'data-scene-plan-rain',
    'data-scene-plan-snow',
    `data-scene-transition-${kind}`,
    'data-scene-precipitation',
    'data-scene-temperature',
    'data-weather-precipitation',
    'data-weather-temperature',
    'data-weather-wind-speed',
    'data-weather-wind-direction',
  ];
}

export function readPrecipitationInputs(kind: PrecipitationKind, scene: HTMLElement, reducedMotion: boolean): PrecipitationInputs {
  const other = kind === 'rain' ? 'snow' : 'rain';
  let previewRate: number | null = null;
  let previewIntensity: PrecipitationIntensity | null = null;
  if (kind === 'rain') {
    const rate = finite(scene, 'data-rain-preview-rate');
    previewRate = rate === null ? null : Math.max(0, rate);
  } else {
    const value = scene.getAttribute('data-snow-preview') as PrecipitationIntensity | null;
    previewIntensity = value !== null && INTENSITIES.includes(value) ? value : null;
  }
  const rate = (name: string) => {
    const value = finite(scene, name);
    return value === null ? null : Math.max(0, value);
  };
  return {
    previewRate,
    previewIntensity,
    sceneRate: rate('data-scene-precipitation'),
    weatherRate: rate('data-weather-precipitation'),
    sceneTemperature: finite(scene, 'data-scene-temperature'),
    weatherTemperature: finite(scene, 'data-weather-temperature'),
    windSpeed: finite(scene, 'data-weather-wind-speed'),
    windDirection: finite(scene, 'data-weather-wind-direction'),
    sceneMode: scene.getAttribute('data-scene-precipitation-mode'),
    plan: scene.getAttribute(`data-scene-plan-${kind}`),
    otherPlan: scene.getAttribute(`data-scene-plan-${other}`),
    sceneTransition: scene.getAttribute(`data-scene-transition-${kind}`),
    providerMode: scene.getAttribute('data-provider-mode'),
    legacy: scene.getAttribute('data-graphics-profile') === 'legacy',
    reducedMotion,
  };
}
