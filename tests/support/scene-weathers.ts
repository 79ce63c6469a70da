// Six weathers a person should tell apart at a glance, shared by the browser
// and real-window tests and the scene benchmark.
import type { SceneWeather } from '../../ui/scene/scene-weather';

export type SceneWeatherName = 'clear-day' | 'overcast' | 'rain' | 'heavy-snow' | 'fog' | 'clear-night';

export interface SceneWeatherCase {
  name: SceneWeatherName;
  /** Sky phase of the scene state and lighting phase of the artwork. */
  phase: 'day' | 'night';
  weather: SceneWeather;
}

export const SCENE_WEATHERS: readonly SceneWeatherCase[] = [
  { name: 'clear-day', phase: 'day', weather: { condition: 'clear', temperatureCelsius: 8, dewPointCelsius: 0, humidity: 0.55, cloudCover: 0.08, precipitationIntensity: 0, windSpeedMetersPerSecond: 3, windDirectionDegrees: 270, visibilityMeters: 40000 } },
  { name: 'overcast', phase: 'day', weather: { condition: 'cloudy', temperatureCelsius: 6, dewPointCelsius: 3, humidity: 0.8, cloudCover: 0.96, precipitationIntensity: 0, windSpeedMetersPerSecond: 7, windDirectionDegrees: 200, visibilityMeters: 20000 } },
  { name: 'rain', phase: 'day', weather: { condition: 'rain', temperatureCelsius: 7, dewPointCelsius: 6, humidity: 0.93, cloudCover: 0.92, precipitationIntensity: 2.5, windSpeedMetersPerSecond: 9, windDirectionDegrees: 160, visibilityMeters: 6000 } },
  { name: 'heavy-snow', phase: 'day', weather: { condition: 'snow', temperatureCelsius: -4, dewPointCelsius: -5, humidity: 0.9, cloudCover: 1, precipitationIntensity: 4, windSpeedMetersPerSecond: 8, windDirectionDegrees: 30, visibilityMeters: 1500 } },
  { name: 'fog', phase: 'day', weather: { condition: 'fog', temperatureCelsius: 4, dewPointCelsius: 3.8, humidity: 0.98, cloudCover: 0.82, precipitationIntensity: 0, windSpeedMetersPerSecond: 0.8, windDirectionDegrees: 135, visibilityMeters: 350 } },
  { name: 'clear-night', phase: 'night', weather: { condition: 'clear', temperatureCelsius: -2, dewPointCelsius: -6, humidity: 0.7, cloudCover: 0.05, precipitationIntensity: 0, windSpeedMetersPerSecond: 2, windDirectionDegrees: 90, visibilityMeters: 40000 } },
];

export function sceneWeatherCase(name: string): SceneWeatherCase | undefined {
  return SCENE_WEATHERS.find((entry) => entry.name === name);
}

/**
 * A WebDriver script body (arguments[0]: a SceneWeatherCase) that puts a
 * weather into a running program as the current-conditions card would: the
 * nine weather attributes, the sky phase and lighting override, then the
 * scene-weather event. The valley fog follows the scene state, which only
 * the app shell changes, so it keeps the fixture weather's fog.
 */
export const APPLY_WEATHER_SCRIPT = `
  const entry = arguments[0];
  const scene = document.getElementById('scene');
  const w = entry.weather;
  const fixed = (value, digits) => Number(value).toFixed(digits);
  scene.setAttribute('data-lighting-phase-override', entry.phase);
  scene.setAttribute('data-sky-phase', entry.phase);
  scene.setAttribute('data-time', entry.phase === 'night' ? 'night' : 'day');
  scene.setAttribute('data-weather-condition', w.condition);
  scene.setAttribute('data-weather-temperature', fixed(w.temperatureCelsius, 2));
  scene.setAttribute('data-weather-dew-point', fixed(w.dewPointCelsius, 2));
  scene.setAttribute('data-weather-humidity', fixed(w.humidity, 3));
  scene.setAttribute('data-weather-cloud-cover', fixed(w.cloudCover, 3));
  scene.setAttribute('data-weather-precipitation', fixed(w.precipitationIntensity, 3));
  scene.setAttribute('data-weather-wind-speed', fixed(w.windSpeedMetersPerSecond, 2));
  scene.setAttribute('data-weather-wind-direction', fixed(w.windDirectionDegrees, 1));
  scene.setAttribute('data-weather-visibility', fixed(w.visibilityMeters, 0));
  // The current-conditions card hears the override attribute (as a preview
  // mark) in a microtask and publishes its own weather again: the case's
  // weather goes out after it.
  return new Promise((done) => queueMicrotask(() => {
    scene.dispatchEvent(new CustomEvent('frelka:scene-weather-change', { detail: Object.assign({}, w), bubbles: false }));
    done(scene.getAttribute('data-scene-condition'));
  }));
`;
