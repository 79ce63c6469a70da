// One refresh of the current-conditions card: the provider engine's current
// weather with, live, the UV index (clear variant) and the sun times of the
// place, asked together. A failed UV or sun-time request leaves its tile
// unknown; only the engine's failure fails the refresh.
import type { UiVariant } from '../../core/config/settings';
import type { CatalogueLocation } from '../../core/locations';
import type { ProviderOptions } from '../model';
import { sharedImoXmlSource } from '../imo';
import { OpenMeteoSunTimesProvider, OpenMeteoUvProvider, type SunTimes } from '../open-meteo';
import { createWeatherProviderEngine, type EngineResult } from '../providers';
import type { AppShellOptions, DataMode, SunTimesSource, UvSource, WeatherEngine } from './app-shell-types';

/** The engine's answer, the UV index and the sun times, in that order. */
export type CurrentWeatherAnswer = readonly [result: EngineResult, uvIndex: number | null, sunTimes: SunTimes | null];

export interface CurrentWeatherSources {
  readonly engine: WeatherEngine;
  readonly uvProvider: UvSource;
  readonly sunTimesProvider: SunTimesSource;
  readonly variant: UiVariant;
}

/** The sources the options name, the standard ones otherwise. */
export function currentWeatherSources(options: AppShellOptions, variant: UiVariant): CurrentWeatherSources {
  return {
    engine: options.engine ?? createWeatherProviderEngine({ xmlSource: sharedImoXmlSource }),
    uvProvider: options.uvProvider ?? new OpenMeteoUvProvider(),
    sunTimesProvider: options.sunTimesProvider ?? new OpenMeteoSunTimesProvider(),
    variant,
  };
}

/** Asks the sources for the place (live) or for the built-in record (mock). */
export function requestCurrentWeather(
  sources: CurrentWeatherSources,
  mode: DataMode,
  location: CatalogueLocation,
  signal: AbortSignal,
): Promise<CurrentWeatherAnswer> {
  const live = mode === 'live';
  const coordinates = { latitude: location.latitude, longitude: location.longitude, signal };
  const options: ProviderOptions = live
    ? { latitude: location.latitude, longitude: location.longitude, locationId: location.locationId, name: location.name, signal }
    : { signal };
  // Sunrise and sunset fill their tiles in both variants; the UV tile exists in the clear one only.
  const uv = live && sources.variant === 'clear'
    ? sources.uvProvider.getCurrentUvIndex(coordinates).catch(() => null)
    : Promise.resolve(null);
  const sun = live ? sources.sunTimesProvider.getSunTimes(coordinates).catch(() => null) : Promise.resolve(null);
  return Promise.all([sources.engine.fetchCurrentWeather(options), uv, sun]);
}
