import type { OrchestratorWeather } from './orchestrator-weather';

export type PrecipitationMode = 'none' | 'rain' | 'snow';
export type FogLevel = 'none' | 'light' | 'moderate' | 'dense';
export type CloudVisibility = 'normal' | 'reduced' | 'obscured';
export type LayerSwitch = 'active' | 'inactive';

export interface ScenePlan {
  precipitationMode: PrecipitationMode;
  fogLevel: FogLevel;
  cloudVisibility: CloudVisibility;
  rain: LayerSwitch;
  snow: LayerSwitch;
  fog: LayerSwitch;
  clouds: LayerSwitch;
}

export function precipitationModeOf(w: OrchestratorWeather): PrecipitationMode {
  if (w.precipitationRate < 0.1) return 'none';
  if (w.condition === 'snow') return 'snow';
  if (w.condition === 'rain') return 'rain';
  return w.temperatureCelsius <= 1 ? 'snow' : 'rain';
}

export function fogLevelOf(w: OrchestratorWeather): FogLevel {
  const visibility = Math.max(0, w.visibilityMeters);
  const humidity = w.humidity;
  const spread = Math.max(0, w.temperatureCelsius - w.dewPointCelsius);
  const fog = w.condition === 'fog';
  if ((fog && visibility <= 500) || visibility <= 250 || (humidity >= 0.99 && spread <= 0.4)) return 'dense';
  if (fog || visibility <= 1000 || (humidity >= 0.96 && spread <= 1)) return 'moderate';
  if (visibility <= 5000 || (humidity >= 0.9 && spread <= 2)) return 'light';
  return 'none';
}

const active = (on: boolean): LayerSwitch => (on ? 'active' : 'inactive');

export function planScene(w: OrchestratorWeather): ScenePlan {
  const precipitationMode = precipitationModeOf(w);
  const fogLevel = fogLevelOf(w);
  return {
    precipitationMode,
    fogLevel,
    cloudVisibility: fogLevel === 'dense' ? 'obscured' : fogLevel === 'moderate' ? 'reduced' : 'normal',
    rain: active(precipitationMode === 'rain'),
    snow: active(precipitationMode === 'snow'),
    fog: active(fogLevel !== 'none'),
    clouds: active(w.cloudCover > 0.01),
  };
}
