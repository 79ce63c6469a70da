import { clamp01, isRecord } from '../../core/helpers';
import { finiteOr, fold360 } from '../scene-math';
import { SCENE_CONDITIONS, type SceneCondition } from '../scene-weather';

/** The orchestrator's own normalised copy of the last weather it was given. */
export interface OrchestratorWeather {
  temperatureCelsius: number;
  precipitationRate: number;
  windSpeed: number;
  windDirection: number;
  cloudCover: number;
  humidity: number;
  visibilityMeters: number;
  dewPointCelsius: number;
  condition: SceneCondition | 'unknown';
}

function first(record: Record<string, unknown>, primary: string, secondary: string): unknown {
  const value = record[primary];
  return typeof value === 'number' && Number.isFinite(value) ? value : record[secondary];
}

/** Accepts either field naming; anything missing, non-finite or unknown takes its default. */
export function normalizeOrchestratorWeather(input: unknown): OrchestratorWeather {
  const record = isRecord(input) ? input : {};
  const temperatureCelsius = finiteOr(record.temperatureCelsius, 10);
  const condition = record.condition;
  return {
    temperatureCelsius,
    precipitationRate: Math.max(0, finiteOr(first(record, 'precipitationIntensity', 'precipitationRate'), 0)),
    windSpeed: Math.max(0, finiteOr(first(record, 'windSpeedMetersPerSecond', 'windSpeed'), 0)),
    windDirection: fold360(finiteOr(first(record, 'windDirectionDegrees', 'windDirection'), 0)),
    cloudCover: clamp01(finiteOr(record.cloudCover, 0)),
    humidity: clamp01(finiteOr(record.humidity, 0)),
    visibilityMeters: Math.max(0, finiteOr(record.visibilityMeters, 50000)),
    dewPointCelsius: finiteOr(record.dewPointCelsius, temperatureCelsius - 8),
    condition: SCENE_CONDITIONS.includes(condition as SceneCondition) ? (condition as SceneCondition) : 'unknown',
  };
}

/** True for a detail that carries no weather at all (a request to re-evaluate). */
export function isEmptyWeatherDetail(detail: unknown): boolean {
  return typeof detail !== 'object' || detail === null || Object.keys(detail).length === 0;
}
