// What the app shell works with: the weather sources it asks and the
// developer panel it may drive.
import type { UiVariant } from '../../core/config/settings';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import type { CatalogueLocation } from '../../core/locations/location';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import type { SceneRuntime } from '../../scene/scene-runtime';
import type { SceneWeather } from '../../scene/scene-weather';
import type { SunTimes, CoordinateRequest } from '../open-meteo';
import type { EngineResult } from '../providers';
import type { ProviderOptions } from '../model';

export type DataMode = 'live' | 'mock' | 'simulation';

export interface WeatherEngine {
  setActiveProvider(idOrAlias: string): void;
  getActiveProviderId(): string;
  fetchCurrentWeather(options: ProviderOptions): Promise<EngineResult>;
}

export interface UvSource {
  getCurrentUvIndex(location: CoordinateRequest): Promise<number>;
}

export interface SunTimesSource {
  getSunTimes(location: CoordinateRequest): Promise<SunTimes>;
}

/** What the developer panel offers the app shell. */
export interface DeveloperPanelPort {
  start(): void;
  stop(): void;
  sync(weather: SceneWeather): void;
  setMode(mode: DataMode): void;
}

/** What the app shell offers the developer panel. */
export interface DeveloperPanelCallbacks {
  getWeather(): SceneWeather;
  onModeChange(mode: DataMode): void;
  onWeatherChange(weather: SceneWeather): void;
  onLocationChange(location: CatalogueLocation): void;
}

export interface AppShellOptions {
  variant?: UiVariant;
  developerTools?: boolean;
  query?: URLSearchParams;
  engine?: WeatherEngine;
  uvProvider?: UvSource;
  sunTimesProvider?: SunTimesSource;
  runtime?: SceneRuntime;
  createDeveloperPanel?: (callbacks: DeveloperPanelCallbacks) => DeveloperPanelPort;
  createPicker?: (trigger: HTMLElement, onSelect: (location: CatalogueLocation) => void) => { start(): void; stop(): void };
  localization?: LocalizationStore;
  units?: UnitPreferences;
  refreshIntervalMs?: number;
}
