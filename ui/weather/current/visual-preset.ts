// The fixed foggy morning shown with `visualScene=fog`: a still, reproducible
// scene for screenshots and visual checks.
import { atmosphereComposer } from '../../scene/atmosphere-composer';
import type { SceneState } from '../../scene/scene-state';
import type { SceneWeather } from '../../scene/scene-weather';

export const FOG_PRESET_WEATHER: Readonly<SceneWeather> = Object.freeze({
  condition: 'fog',
  temperatureCelsius: 4,
  dewPointCelsius: 3.8,
  humidity: 0.98,
  cloudCover: 0.82,
  precipitationIntensity: 0,
  windSpeedMetersPerSecond: 0.8,
  windDirectionDegrees: 135,
  visibilityMeters: 350,
});

export function fogPresetState(state: SceneState): SceneState {
  const time = { ...state.time, currentTime: new Date('2026-02-15T08:30:00.000Z'), dayProgress: 0.16, isDay: true };
  const weather = { ...FOG_PRESET_WEATHER };
  return {
    ...state,
    time,
    weather,
    atmosphere: atmosphereComposer.compose(weather, time),
    lighting: { ambientLight: 0.62, skyBrightness: 0.68, foregroundBrightness: 0.54 },
  };
}
