// One refresh of the current-conditions card: the provider engine's current
// weather and, live, the UV index (clear variant) and the sun times of the
// place. Nothing waits for anything else: the reading is shown when it comes,
// and the sun times, the UV index and a late model supplement fill their tiles
// when they come. A failed UV or sun-time request leaves its tile unknown; only
// the engine's failure fails the refresh.
import type { UiVariant } from '../../core/config/settings';
import type { CatalogueLocation } from '../../core/locations';
import type { ProviderOptions, WeatherSnapshot } from '../model';
import { sharedImoXmlSource } from '../imo';
import { OpenMeteoSunTimesProvider, OpenMeteoUvProvider, type SunTimes } from '../open-meteo';
import { createWeatherProviderEngine, type EngineResult } from '../providers';
import type { AppShellOptions, DataMode, SunTimesSource, UvSource, WeatherEngine } from './app-shell-types';

/** What arrives after the reading; each is called at most once, and never once the request is void. */
export interface LateParts {
  onSunTimes(sunTimes: SunTimes): void;
  onUvIndex(uvIndex: number): void;
  onSupplement(snapshot: WeatherSnapshot): void;
}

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
  late: LateParts,
): Promise<EngineResult> {
  const live = mode === 'live';
  const coordinates = { latitude: location.latitude, longitude: location.longitude, signal };
  const current = (): boolean => !signal.aborted;
  const options: ProviderOptions = live
    ? {
      latitude: location.latitude, longitude: location.longitude, locationId: location.locationId, name: location.name, signal,
      onSupplement: (snapshot) => { if (current()) late.onSupplement(snapshot); },
    }
    : { signal };
  if (live) {
    // Sunrise and sunset fill their tiles in both variants; the UV tile exists in the clear one only.
    if (sources.variant === 'clear') {
      sources.uvProvider.getCurrentUvIndex(coordinates)
        .then((uv) => { if (current() && uv !== null) late.onUvIndex(uv); }, () => undefined);
    }
    sources.sunTimesProvider.getSunTimes(coordinates)
      .then((times) => { if (current() && times) late.onSunTimes(times); }, () => undefined);
  }
  return sources.engine.fetchCurrentWeather(options);
}
