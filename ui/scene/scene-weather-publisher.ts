import { fixed } from './scene-math';
import { SCENE_WEATHER_CHANGE_EVENT, type SceneWeather } from './scene-weather';

/**
 * Writes the nine weather attributes on the scene element and then dispatches
 * the scene-weather event on the element itself (it does not bubble), so the
 * attributes are current when the listeners run.
 */
export function publishSceneWeather(scene: HTMLElement, weather: SceneWeather): void {
  scene.setAttribute('data-weather-condition', weather.condition);
  scene.setAttribute('data-weather-temperature', fixed(weather.temperatureCelsius, 2));
  scene.setAttribute('data-weather-dew-point', fixed(weather.dewPointCelsius, 2));
  scene.setAttribute('data-weather-humidity', fixed(weather.humidity, 3));
  scene.setAttribute('data-weather-cloud-cover', fixed(weather.cloudCover, 3));
  scene.setAttribute('data-weather-precipitation', fixed(weather.precipitationIntensity, 3));
  scene.setAttribute('data-weather-wind-speed', fixed(weather.windSpeedMetersPerSecond, 2));
  scene.setAttribute('data-weather-wind-direction', fixed(weather.windDirectionDegrees, 1));
  scene.setAttribute('data-weather-visibility', fixed(weather.visibilityMeters, 0));
  scene.dispatchEvent(
    new CustomEvent<SceneWeather>(SCENE_WEATHER_CHANGE_EVENT, { detail: { ...weather }, bubbles: false }),
  );
}
