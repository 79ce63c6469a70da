// The scene states the card puts into the scene runtime: every change of
// weather or of sun times recomposes the atmosphere from the two.
import { atmosphereComposer, type SceneState, type SceneWeather } from '../../scene';

/** The state with this weather, and, when given, these sun times. */
export function withWeather(state: SceneState, weather: SceneWeather, sun?: { sunrise: Date | null; sunset: Date | null }): SceneState {
  const time = sun ? { ...state.time, sunrise: sun.sunrise, sunset: sun.sunset } : state.time;
  return { ...state, time, weather: { ...weather }, atmosphere: atmosphereComposer.compose(weather, time) };
}

/** The state with these sun times and its own weather. */
export function withSunTimes(state: SceneState, sunrise: Date | null, sunset: Date | null): SceneState {
  const time = { ...state.time, sunrise, sunset };
  return { ...state, time, atmosphere: atmosphereComposer.compose(state.weather, time) };
}
