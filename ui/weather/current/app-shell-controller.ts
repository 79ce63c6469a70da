// The current-conditions card and the scene it sits on: owns the scene
// runtime, fetches the current weather every ten minutes and on a location
// change, and publishes the scene weather on every scene render.
import type { UiVariant } from '../../core/config/settings';
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n/types';
import { DEFAULT_LOCATION } from '../../core/locations/catalogue';
import type { CatalogueLocation } from '../../core/locations/location';
import { LocationPicker } from '../../core/locations/location-picker';
import { writeRequestedLocation } from '../../core/locations/requested-location';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import { UNITS_CHANGE_EVENT } from '../../core/units/unit-types';
import { units as sharedUnits } from '../../core/units/units';
import { atmosphereComposer } from '../../scene/atmosphere-composer';
import { SceneRuntime } from '../../scene/scene-runtime';
import type { SceneState } from '../../scene/scene-state';
import type { SceneWeather } from '../../scene/scene-weather';
import { publishSceneWeather } from '../../scene/scene-weather-publisher';
import { skyPhaseOf } from '../../scene/sky-phase';
import { SkyPhaseControls } from '../../scene/sky-phase-controls';
import { createWeatherProviderEngine, MOCK_PROVIDER_ID } from '../providers';
import { OpenMeteoSunTimesProvider, type SunTimes, OpenMeteoUvProvider, type CoordinateRequest } from '../open-meteo';
import type { EngineResult } from '../providers';
import { errorText, isAbortError } from '../../core/helpers';
import type { ProviderOptions, WeatherSnapshot } from '../model';
import { composeHeroTexts } from './hero-texts';
import { HeroView } from './hero-view';
import { SimulationAuroraScore } from './simulation-aurora-score';
import { fogPresetState } from './visual-preset';
import type {
  AppShellOptions, DataMode, DeveloperPanelPort, SunTimesSource, UvSource, WeatherEngine,
} from './app-shell-types';
import { sharedImoXmlSource } from '../imo';

export type { AppShellOptions, DataMode, DeveloperPanelCallbacks, DeveloperPanelPort } from './app-shell-types';

export const LIVE_REFRESH_INTERVAL_MS = 600_000;

/** Where the current weather on screen came from; "scene" is the scene's own weather with providers off. */
type WeatherSource = 'none' | 'provider' | 'preset' | 'simulation' | 'scene';

const LOCATION_LABEL_FALLBACK = 'Iceland Sky';

export class AppShellController {
  private readonly variant: UiVariant;
  private readonly developerTools: boolean;
  private readonly query: URLSearchParams;
  private readonly engine: WeatherEngine;
  private readonly uvProvider: UvSource;
  private readonly sunTimesProvider: SunTimesSource;
  private readonly runtime: SceneRuntime;
  private readonly skyControls: SkyPhaseControls;
  private readonly auroraScore: SimulationAuroraScore;
  private readonly localization: LocalizationStore;
  private readonly units: UnitPreferences;
  private readonly refreshIntervalMs: number;
  private readonly developerPanel: DeveloperPanelPort | null;
  private readonly createPicker: NonNullable<AppShellOptions['createPicker']>;

  private hero: HeroView | null = null;
  private picker: { start(): void; stop(): void } | null = null;
  private unsubscribe: (() => void) | null = null;

  liveLocation: CatalogueLocation = DEFAULT_LOCATION;
  developerDataMode: DataMode;
  uvIndex: number | null = null;
  sunrise: Date | null = null;
  sunset: Date | null = null;
  private liveRefreshTimer: ReturnType<typeof setInterval> | null = null;
  private started = false;

  private refreshNumber = 0;
  private refreshAbort: AbortController | null = null;
  private weatherSource: WeatherSource = 'none';
  private lastSnapshot: WeatherSnapshot | null = null;
  private answeringProviderId: string | null = null;
  private lastRefreshFailed = false;
  private markedLive = false;

  constructor(private readonly scene: HTMLElement, options: AppShellOptions = {}) {
    this.variant = options.variant ?? 'classic';
    this.developerTools = options.developerTools ?? false;
    this.query = options.query ?? new URLSearchParams();
    this.engine = options.engine ?? createWeatherProviderEngine({ xmlSource: sharedImoXmlSource });
    this.uvProvider = options.uvProvider ?? new OpenMeteoUvProvider();
    this.sunTimesProvider = options.sunTimesProvider ?? new OpenMeteoSunTimesProvider();
    this.runtime = options.runtime ?? new SceneRuntime(scene);
    this.skyControls = new SkyPhaseControls(this.runtime, scene);
    this.auroraScore = new SimulationAuroraScore(scene);
    this.localization = options.localization ?? sharedLocalization;
    this.units = options.units ?? sharedUnits;
    this.refreshIntervalMs = options.refreshIntervalMs ?? LIVE_REFRESH_INTERVAL_MS;
    this.developerDataMode = this.developerTools && this.variant === 'classic' ? 'mock' : 'live';
    this.developerPanel = this.developerTools && options.createDeveloperPanel
      ? options.createDeveloperPanel({
        getWeather: () => this.runtime.getState().weather,
        onModeChange: (mode) => this.setDataMode(mode),
        onWeatherChange: (weather) => this.applySimulationWeather(weather),
        onLocationChange: (location) => this.handleLocationChange(location),
      })
      : null;
    this.createPicker = options.createPicker ?? ((trigger, onSelect) => new LocationPicker(trigger, onSelect));
  }

  get sceneRuntime(): SceneRuntime {
    return this.runtime;
  }

  start(): void {
    if (this.started) return;
    const hero = new HeroView(this.scene.ownerDocument);
    this.started = true;
    this.hero = hero;

    // The mode and location go up before the first render, so its status line names the place.
    this.scene.setAttribute('data-developer-mode', this.developerDataMode);
    if (this.developerPanel) {
      this.developerPanel.start();
      this.developerPanel.setMode(this.developerDataMode);
    }
    if (this.developerDataMode === 'live') this.enterLive();
    else {
      this.enterMock();
      writeRequestedLocation(this.scene, this.liveLocation);
    }

    this.unsubscribe = this.runtime.subscribe(this.renderInterface);
    this.skyControls.start();
    hero.resetButton.addEventListener('click', this.onReset);
    window.addEventListener(LANGUAGE_CHANGE_EVENT, this.onTextsChange);
    window.addEventListener(UNITS_CHANGE_EVENT, this.onTextsChange);
    this.runtime.start();
    this.picker = this.createPicker(hero.locationTrigger, (location) => this.handleLocationChange(location));
    this.picker.start();

    if (this.query.get('visualScene') === 'fog') this.applyVisualPreset();
    else if (this.providersEnabled()) void this.refreshProviderWeather();
    else {
      this.weatherSource = 'scene';
      this.scene.setAttribute('data-provider-status', 'disabled');
      this.renderInterface(this.runtime.getState());
    }
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    this.stopLiveRefreshTimer();
    this.cancelRefresh();
    if (this.developerDataMode === 'simulation') this.auroraScore.giveBack();
    this.picker?.stop();
    this.picker = null;
    this.developerPanel?.stop();
    this.hero?.resetButton.removeEventListener('click', this.onReset);
    window.removeEventListener(LANGUAGE_CHANGE_EVENT, this.onTextsChange);
    window.removeEventListener(UNITS_CHANGE_EVENT, this.onTextsChange);
    this.unsubscribe?.();
    this.unsubscribe = null;
    this.skyControls.stop();
    this.runtime.stop();
    this.hero?.dispose();
    this.hero = null;
  }

  /** The location picker's (and the developer panel's) choice. */
  handleLocationChange(location: CatalogueLocation): void {
    const same = location.locationId === this.liveLocation.locationId;
    this.liveLocation = location;
    this.hero?.setLocationName(location.name);
    writeRequestedLocation(this.scene, location);
    if (!this.started || this.developerDataMode !== 'live') return;
    // The same place again needs no new answer unless the last one failed.
    if (same && !this.lastRefreshFailed) return;
    // Until the new place answers, the card must not show the old place's weather under the new name.
    this.weatherSource = 'none';
    this.renderInterface(this.runtime.getState());
    void this.refreshProviderWeather();
  }

  /** The developer panel's data-mode switch. */
  setDataMode(mode: DataMode): void {
    if (!this.started || !this.developerTools || mode === this.developerDataMode) return;
    const leavingSimulation = this.developerDataMode === 'simulation';
    this.developerDataMode = mode;
    this.scene.setAttribute('data-developer-mode', mode);
    this.stopLiveRefreshTimer();
    this.developerPanel?.setMode(mode);

    if (mode === 'simulation') {
      this.cancelRefresh();
      this.auroraScore.borrow();
      this.writeSimulationAttributes();
      this.weatherSource = 'simulation';
      this.renderInterface(this.runtime.getState());
      this.developerPanel?.sync(this.runtime.getState().weather);
      return;
    }
    // Only a simulation borrowed the aurora score; other switches leave the aurora card's value alone.
    if (leavingSimulation) {
      this.scene.removeAttribute('data-lighting-phase-override');
      this.auroraScore.giveBack();
    }
    if (mode === 'live') this.enterLive();
    else this.enterMock();
    void this.refreshProviderWeather();
  }

  /** A weather edit of the developer panel, honoured in simulation only. */
  applySimulationWeather(weather: SceneWeather): void {
    if (!this.started || this.developerDataMode !== 'simulation') return;
    this.writeSimulationAttributes();
    this.weatherSource = 'simulation';
    this.runtime.update((state) => ({
      ...state,
      weather: { ...weather },
      atmosphere: atmosphereComposer.compose(weather, state.time),
    }));
  }

  async refreshProviderWeather(): Promise<void> {
    if (!this.started) return;
    this.cancelRefresh();
    const request = ++this.refreshNumber;
    const abort = new AbortController();
    this.refreshAbort = abort;
    this.scene.setAttribute('data-provider-status', 'loading');
    this.scene.setAttribute('data-provider-id', this.engine.getActiveProviderId());

    const live = this.developerDataMode === 'live';
    const location = this.liveLocation;
    const coordinates: CoordinateRequest = { latitude: location.latitude, longitude: location.longitude, signal: abort.signal };
    const options: ProviderOptions = live
      ? { latitude: location.latitude, longitude: location.longitude, locationId: location.locationId, name: location.name, signal: abort.signal }
      : { signal: abort.signal };
    // Sunrise and sunset fill their tiles in both variants; the UV tile exists in the clear one only.
    const uv = live && this.variant === 'clear'
      ? this.uvProvider.getCurrentUvIndex(coordinates).catch(() => null)
      : Promise.resolve(null);
    const sun = live ? this.sunTimesProvider.getSunTimes(coordinates).catch(() => null) : Promise.resolve(null);

    let result: EngineResult;
    let uvIndex: number | null;
    let sunTimes: SunTimes | null;
    try {
      [result, uvIndex, sunTimes] = await Promise.all([this.engine.fetchCurrentWeather(options), uv, sun]);
    } catch (error) {
      if (!this.started || request !== this.refreshNumber || isAbortError(error)) return;
      this.refreshAbort = null;
      if (this.developerDataMode === 'simulation') return;
      this.lastRefreshFailed = true;
      this.scene.setAttribute('data-provider-status', 'error');
      this.scene.setAttribute('data-provider-error', errorText(error));
      this.renderInterface(this.runtime.getState());
      return;
    }
    if (!this.started || this.developerDataMode === 'simulation' || request !== this.refreshNumber) return;
    this.refreshAbort = null;
    this.uvIndex = uvIndex;
    this.sunrise = sunTimes?.sunrise ?? null;
    this.sunset = sunTimes?.sunset ?? null;
    this.applyResult(result);
  }

  private applyResult(result: EngineResult): void {
    const { snapshot } = result;
    this.lastSnapshot = snapshot;
    this.lastRefreshFailed = false;
    this.weatherSource = 'provider';
    this.answeringProviderId = result.providerId;
    this.scene.removeAttribute('data-provider-error');
    this.scene.removeAttribute('data-visual-scene');
    this.scene.setAttribute('data-provider-status', 'ready');
    this.scene.setAttribute('data-provider-id', result.providerId);
    this.scene.setAttribute('data-provider-fallback', String(result.usedFallback));
    this.scene.setAttribute('data-provider-location-id', snapshot.location.id);
    this.scene.setAttribute('data-provider-location-name', snapshot.location.name);
    const observed = snapshot.observedAt;
    this.scene.setAttribute('data-provider-observed-at', Number.isFinite(observed.getTime()) ? observed.toISOString() : '');
    // The built-in record answers for any place under its own name; live, the card keeps the chosen place.
    this.hero?.setLocationName(this.developerDataMode === 'live' ? this.liveLocation.name : snapshot.location.name);

    const clear = this.variant === 'clear';
    this.runtime.update((state) => {
      const time = clear ? { ...state.time, sunrise: this.sunrise, sunset: this.sunset } : state.time;
      return { ...state, time, weather: { ...result.weather }, atmosphere: atmosphereComposer.compose(result.weather, time) };
    });
    this.developerPanel?.sync(result.weather);
    if (!this.markedLive) {
      this.markedLive = true;
      // For start-up measurements: when the card first showed provider weather.
      performance.mark?.('frelka:hero-live');
    }
  }

  private applyVisualPreset(): void {
    this.weatherSource = 'preset';
    this.scene.setAttribute('data-visual-scene', 'fog');
    this.scene.setAttribute('data-provider-status', 'visual-preset');
    this.runtime.update(fogPresetState);
  }

  /** Runs after every scene render, and on language and unit changes. */
  private readonly renderInterface = (state: SceneState): void => {
    const hero = this.hero;
    if (!hero) return;
    const phase = skyPhaseOf(state.time);
    const data = this.scene.dataset;
    const label = data.requestedLocationName || data.providerLocationName || LOCATION_LABEL_FALLBACK;

    if (this.developerDataMode === 'simulation') {
      this.scene.setAttribute('data-lighting-phase-override', phase === 'twilight' ? 'night' : phase);
    }
    publishSceneWeather(this.scene, state.weather);

    const known = this.weatherSource !== 'none';
    const builtIn = this.weatherSource === 'provider' && this.developerDataMode === 'live'
      && this.answeringProviderId === MOCK_PROVIDER_ID;
    const clear = this.variant === 'clear';
    // Sun times belong to the place of the last provider answer; presets and simulations have none.
    const sunKnown = this.weatherSource === 'provider';
    hero.write(composeHeroTexts({
      state,
      snapshot: this.weatherSource === 'provider' ? this.lastSnapshot : null,
      phase,
      locationLabel: label,
      heroState: known ? (builtIn ? 'fallback' : 'ready') : (this.lastRefreshFailed ? 'error' : 'loading'),
      sunrise: sunKnown ? this.sunrise : null,
      sunset: sunKnown ? this.sunset : null,
      uvIndex: clear ? this.uvIndex : undefined,
      localization: this.localization,
      units: this.units,
    }));
    if (clear) {
      if (this.uvIndex === null) this.scene.removeAttribute('data-uv-index');
      else this.scene.setAttribute('data-uv-index', String(this.uvIndex));
    }
  };

  private enterLive(): void {
    this.engine.setActiveProvider('open-meteo');
    this.scene.setAttribute('data-developer-mode', 'live');
    this.scene.setAttribute('data-provider-mode', 'live');
    writeRequestedLocation(this.scene, this.liveLocation);
    this.startLiveRefreshTimer();
  }

  private enterMock(): void {
    this.engine.setActiveProvider('mock');
    this.scene.setAttribute('data-provider-mode', 'mock');
  }

  private writeSimulationAttributes(): void {
    this.scene.setAttribute('data-provider-status', 'simulation');
    this.scene.setAttribute('data-provider-mode', 'simulation');
    this.scene.setAttribute('data-provider-id', 'simulation');
  }

  private providersEnabled(): boolean {
    return this.developerDataMode !== 'simulation' && this.query.get('provider') !== 'off';
  }

  private startLiveRefreshTimer(): void {
    this.stopLiveRefreshTimer();
    this.liveRefreshTimer = setInterval(() => {
      if (this.started && this.developerDataMode === 'live') void this.refreshProviderWeather();
    }, this.refreshIntervalMs);
  }

  private stopLiveRefreshTimer(): void {
    if (this.liveRefreshTimer !== null) clearInterval(this.liveRefreshTimer);
    this.liveRefreshTimer = null;
  }

  private cancelRefresh(): void {
    this.refreshNumber += 1;
    this.refreshAbort?.abort();
    this.refreshAbort = null;
  }

  private readonly onReset = (): void => {
    const refresh = this.developerDataMode !== 'simulation' && this.providersEnabled();
    if (this.developerDataMode === 'simulation') this.weatherSource = 'simulation';
    else this.weatherSource = refresh ? 'none' : 'scene';
    this.scene.removeAttribute('data-visual-scene');
    this.runtime.reset();
    if (refresh) void this.refreshProviderWeather();
    else this.developerPanel?.sync(this.runtime.getState().weather);
  };

  private readonly onTextsChange = (): void => {
    if (this.started) this.renderInterface(this.runtime.getState());
  };
}
