import type { WeatherCondition } from '../model';

const CODE_CONDITIONS = new Map<number, WeatherCondition>();
const ROWS: ReadonlyArray<readonly [readonly number[], WeatherCondition]> = [
  [[0], 'clear'],
  [[1, 2], 'partly-cloudy'],
  [[3], 'cloudy'],
  [[45, 48], 'fog'],
  [[51, 53, 55, 56, 57, 61, 63, 65, 66, 67, 80, 81, 82], 'rain'],
  [[71, 73, 75, 77, 85, 86], 'snow'],
  [[95, 96, 99], 'storm'],
];
for (const [codes, condition] of ROWS) for (const code of codes) CODE_CONDITIONS.set(code, condition);

/** Condition for an Open-Meteo `weather_code`; an unknown or missing code is unknown weather (null). */
export function conditionFromWeatherCode(code: unknown): WeatherCondition | null {
  return (typeof code === 'number' && CODE_CONDITIONS.get(code)) || null;
}
