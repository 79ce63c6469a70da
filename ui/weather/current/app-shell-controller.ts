// The current-conditions card and the scene it sits on: owns the scene
// runtime, fetches the current weather every ten minutes and on a location
// change, and publishes the scene weather on every scene render.
import { CardLifecycle } from '../../core/card';
import type { UiVariant } from '../../core/config/settings';
import { errorText } from '../../core/helpers';
import { localization as sharedLocalization, type LocalizationStore } from '../../core/i18n';
import {
  DEFAULT_LOCATION, LocationPicker, readRememberedLocation, rememberLocation, writeRequestedLocation, type CatalogueLocation,
} from '../../core/locations';
import { units as sharedUnits, type UnitPreferences } from '../../core/units';
import { publishSceneWeather, SceneRuntime, SkyPhaseControls, skyPhaseOf, type SceneState, type SceneWeather } from '../../scene';
import type { AppShellOptions, DataMode, DeveloperPanelPort } from './app-shell-types';
import { CurrentCardView, unknownFacts, type CurrentCardFacts } from './current-card-view';
import { currentWeatherSources, requestCurrentWeather, type CurrentWeatherSources, type LateParts } from './current-weather-request';
import { enterLiveMode, enterMockMode, initialDataMode, showsTestData, SimulationMode, writeProviderLabel } from './data-modes';
import { writeProviderError, writeProviderLoading, writeProviderResult, writeUvIndex, writeVisualPreset } from './provider-attributes';
import { farStationKm } from './far-station';
import { withSunTimes, withWeather } from './scene-updates';
import { fogPresetState } from './visual-preset';
import { ImoStationLocator } from '../imo';
import { toSceneWeather } from '../model';
import { MOCK_PROVIDER_ID, type EngineResult } from '../providers';
import type { LastKnown } from '../../core/cache';
import { PREVIEW_MARK_ATTRIBUTES } from '../../scene/developer/scene-previews';

export type { AppShellOptions, DataMode, DeveloperPanelCallbacks, DeveloperPanelPort } from './app-shell-types';

export const LIVE_REFRESH_INTERVAL_MS = 600_000;

export class AppShellController {
  private readonly variant: UiVariant;
  private readonly developerTools: boolean;
  private readonly query: URLSearchParams;
  private readonly sources: CurrentWeatherSources;
  private readonly runtime: SceneRuntime;
  private readonly skyControls: SkyPhaseControls;
  private readonly simulation: SimulationMode;
  private readonly localization: LocalizationStore;
  private readonly units: UnitPreferences;
  private readonly developerPanel: DeveloperPanelPort | null;
  private readonly createPicker: NonNullable<AppShellOptions['createPicker']>;
  private readonly card: CardLifecycle;

  private view: CurrentCardView | null = null;
  private picker: { start(): void; stop(): void } | null = null;
  private unsubscribe: (() => void) | null = null;

  liveLocation: CatalogueLocation = readRememberedLocation() ?? DEFAULT_LOCATION;
  developerDataMode: DataMode;
  private facts: CurrentCardFacts = unknownFacts();
  private factsLocationId: string | null = null;
  private lastResult: EngineResult | null = null;
  private readonly stationLocator = new ImoStationLocator();
  private markedLive = false;

  constructor(private readonly scene: HTMLElement, options: AppShellOptions = {}) {
    this.variant = options.variant ?? 'classic';
    this.developerTools = options.developerTools ?? false;
    this.query = options.query ?? new URLSearchParams();
    this.sources = currentWeatherSources(options, this.variant);
    this.runtime = options.runtime ?? new SceneRuntime(scene);
    this.skyControls = new SkyPhaseControls(this.runtime, scene);
    this.simulation = new SimulationMode(scene);
    this.localization = options.localization ?? sharedLocalization;
    this.units = options.units ?? sharedUnits;
    this.developerDataMode = initialDataMode(this.developerTools, this.variant);
    this.developerPanel = this.developerTools && options.createDeveloperPanel
      ? options.createDeveloperPanel({
        getWeather: () => this.runtime.getState().weather,
        onModeChange: (mode) => this.setDataMode(mode),
        onWeatherChange: (weather) => this.applySimulationWeather(weather),
        onLocationChange: (location) => this.handleLocationChange(location),
      })
      : null;
    this.createPicker = options.createPicker ?? ((trigger, onSelect) => new LocationPicker(trigger, onSelect));
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? LIVE_REFRESH_INTERVAL_MS,
      // Only live data is refreshed; the built-in record and a simulation stand as they are.
      onRefresh: () => { if (this.developerDataMode === 'live') void this.refreshProviderWeather(); },
      onTextsChange: () => this.renderInterface(this.runtime.getState()),
      // A preview forced on the scene makes what is shown test data, whatever the mode.
      // Only the label is rewritten: the scene's weather is not published again.
      onSceneChange: () => this.writeDataLabel(),
      sceneAttributes: PREVIEW_MARK_ATTRIBUTES,
      // The last live reading per place stands in, marked as not live, at start and
      // when every live source fails, ahead of the built-in record.
      lastKnown: {
        source: 'current-weather',
        place: () => (this.developerDataMode === 'live' ? this.liveLocation.locationId : null),
        isGood: (value) => (value as EngineResult).providerId !== MOCK_PROVIDER_ID,
      },
      element: () => this.scene.ownerDocument.querySelector<HTMLElement>('.hero-card'),
    });
  }

  get sceneRuntime(): SceneRuntime {
    return this.runtime;
  }

  start(): void {
    if (!this.card.start(this.scene)) return;
    const view = new CurrentCardView(this.scene, this.variant, this.localization, this.units);
    this.view = view;
    // A remembered place is named at once, before its weather comes.
    if (this.developerDataMode === 'live') view.hero.setLocationName(this.liveLocation.name);

    // The mode and location go up before the first render, so its status line names the place.
    this.scene.setAttribute('data-developer-mode', this.developerDataMode);
    if (this.developerPanel) {
      this.developerPanel.start();
      this.developerPanel.setMode(this.developerDataMode);
    }
    if (this.developerDataMode === 'live') this.enterLive();
    else {
      enterMockMode(this.scene, this.sources.engine);
      writeRequestedLocation(this.scene, this.liveLocation);
    }

    this.unsubscribe = this.runtime.subscribe(this.renderInterface);
    this.skyControls.start();
    this.card.listen(view.hero.resetButton, 'click', this.onReset);
    this.runtime.start();
    this.picker = this.createPicker(view.hero.locationTrigger, (location) => this.handleLocationChange(location));
    this.picker.start();

    if (this.query.get('visualScene') === 'fog') this.applyVisualPreset();
    else if (this.providersEnabled()) void this.refreshProviderWeather();
    else {
      this.facts.weatherSource = 'scene';
      this.scene.setAttribute('data-provider-status', 'disabled');
      this.renderInterface(this.runtime.getState());
    }
  }

  stop(): void {
    if (!this.card.running) return;
    this.card.stop();
    if (this.developerDataMode === 'simulation') this.simulation.release();
    this.picker?.stop();
    this.picker = null;
    this.developerPanel?.stop();
    this.unsubscribe?.();
    this.unsubscribe = null;
    this.skyControls.stop();
    this.runtime.stop();
    this.view?.hero.dispose();
    this.view = null;
  }

  /** The location picker's (and the developer panel's) choice. */
  handleLocationChange(location: CatalogueLocation): void {
    const same = location.locationId === this.liveLocation.locationId;
    this.liveLocation = location;
    rememberLocation(location);
    this.view?.hero.setLocationName(location.name);
    writeRequestedLocation(this.scene, location);
    if (!this.card.running || this.developerDataMode !== 'live') return;
    // The same place again needs no new answer unless the last one failed.
    if (same && !this.facts.lastRefreshFailed) return;
    // Until the new place answers, the card must not show the old place's weather under the new name.
    this.facts.weatherSource = 'none';
    this.renderInterface(this.runtime.getState());
    void this.refreshProviderWeather();
  }

  /** The developer panel's data-mode switch. */
  setDataMode(mode: DataMode): void {
    if (!this.card.running || !this.developerTools || mode === this.developerDataMode) return;
    const leavingSimulation = this.developerDataMode === 'simulation';
    this.developerDataMode = mode;
    this.scene.setAttribute('data-developer-mode', mode);
    this.card.stopRefresh();
    this.developerPanel?.setMode(mode);

    if (mode === 'simulation') {
      this.card.cancel();
      this.simulation.enter();
      this.facts.weatherSource = 'simulation';
      this.renderInterface(this.runtime.getState());
      this.developerPanel?.sync(this.runtime.getState().weather);
      return;
    }
    // Only a simulation borrowed the aurora score; other switches leave the aurora card's value alone.
    if (leavingSimulation) this.simulation.leave();
    if (mode === 'live') this.enterLive();
    else enterMockMode(this.scene, this.sources.engine);
    void this.refreshProviderWeather();
  }

  /** A weather edit of the developer panel, honoured in simulation only. */
  applySimulationWeather(weather: SceneWeather): void {
    if (!this.card.running || this.developerDataMode !== 'simulation') return;
    this.simulation.writeAttributes();
    this.facts.weatherSource = 'simulation';
    this.runtime.update((state) => withWeather(state, weather));
  }

  async refreshProviderWeather(): Promise<void> {
    if (!this.card.running) return;
    this.card.cancel();
    writeProviderLoading(this.scene, this.sources.engine.getActiveProviderId());
    const mode = this.developerDataMode;
    const location = this.liveLocation;
    // Another place's sun times and UV never stand beside this place's weather.
    if (this.factsLocationId !== location.locationId) {
      this.facts = { ...this.facts, sunrise: null, sunset: null, uvIndex: null };
      this.factsLocationId = location.locationId;
    }
    // A place not on show yet gets its kept reading while the live one loads.
    if (mode === 'live' && this.facts.weatherSource !== 'provider') {
      const kept = this.card.lastKnown<EngineResult>();
      if (kept) this.applyLastKnown(kept);
    }
    const answer = await this.card.request((signal) => requestCurrentWeather(this.sources, mode, location, signal, this.lateParts));
    // A simulation took over meanwhile: its weather stands.
    if (!answer || this.developerDataMode === 'simulation') return;
    if (answer.lastKnown && (!answer.ok || answer.value.providerId === MOCK_PROVIDER_ID)) {
      // Whatever is on screen is now the last known reading: not live, with its age.
      if (this.facts.weatherSource !== 'provider' || this.facts.answeringProviderId === MOCK_PROVIDER_ID) {
        this.applyLastKnown(answer.lastKnown);
      } else this.card.showLastKnown(answer.lastKnown);
      if (!answer.ok) {
        this.facts.lastRefreshFailed = true;
        writeProviderError(this.scene, errorText(answer.error));
        this.renderInterface(this.runtime.getState());
      }
      return;
    }
    if (answer.ok && answer.value.providerId !== MOCK_PROVIDER_ID) this.card.showLive();
    if (!answer.ok) {
      this.facts.lastRefreshFailed = true;
      writeProviderError(this.scene, errorText(answer.error));
      this.renderInterface(this.runtime.getState());
      return;
    }
    this.applyAnswer(answer.value);
  }

  /** The kept reading on the card, with its age and "not live" said by the card's note. */
  private applyLastKnown(known: LastKnown<EngineResult>): void {
    this.applyAnswer(known.value);
    this.card.showLastKnown(known);
  }

  private readonly lateParts: LateParts = {
    onSunTimes: (times) => {
      this.facts = { ...this.facts, sunrise: times.sunrise, sunset: times.sunset };
      if (this.variant === 'clear') this.runtime.update((state) => withSunTimes(state, times.sunrise, times.sunset));
      this.renderInterface(this.runtime.getState());
    },
    onUvIndex: (uvIndex) => {
      this.facts = { ...this.facts, uvIndex };
      this.renderInterface(this.runtime.getState());
    },
    onSupplement: (snapshot) => {
      if (this.facts.weatherSource !== 'provider' || !this.lastResult) return;
      this.applyAnswer({ ...this.lastResult, snapshot, weather: toSceneWeather(snapshot) });
    },
  };

  private applyAnswer(result: EngineResult): void {
    const { sunrise, sunset, uvIndex } = this.facts;
    this.lastResult = result;
    this.facts = {
      weatherSource: 'provider', answeringProviderId: result.providerId, lastRefreshFailed: false,
      snapshot: result.snapshot, sunrise, sunset, uvIndex,
      farStationKm: this.developerDataMode === 'live' ? farStationKm(this.stationLocator, this.liveLocation) : null,
    };
    writeProviderResult(this.scene, result);
    // The built-in record answers for any place under its own name; live, the card keeps the chosen place.
    this.view?.hero.setLocationName(this.developerDataMode === 'live' ? this.liveLocation.name : result.snapshot.location.name);

    this.runtime.update((state) => withWeather(state, result.weather, this.variant === 'clear' ? { sunrise, sunset } : undefined));
    this.developerPanel?.sync(result.weather);
    if (!this.markedLive) {
      this.markedLive = true;
      // For start-up measurements: when the card first showed provider weather.
      performance.mark?.('frelka:hero-live');
    }
  }

  private applyVisualPreset(): void {
    this.facts.weatherSource = 'preset';
    writeVisualPreset(this.scene);
    this.runtime.update(fogPresetState);
  }

  /** Runs after every scene render, and on language and unit changes. */
  private readonly renderInterface = (state: SceneState): void => {
    const view = this.view;
    if (!view) return;
    const phase = skyPhaseOf(state.time);
    if (this.developerDataMode === 'simulation') this.simulation.followSky(phase);
    publishSceneWeather(this.scene, state.weather);
    view.write(state, phase, this.developerDataMode, this.facts);
    this.writeDataLabel();
    if (this.variant === 'clear') writeUvIndex(this.scene, this.facts.uvIndex);
  };

  private writeDataLabel(): void {
    if (this.view) writeProviderLabel(this.scene.ownerDocument, showsTestData(this.developerDataMode, this.facts, this.scene), (key) => this.localization.t(key));
  }

  private enterLive(): void {
    enterLiveMode(this.scene, this.sources.engine);
    writeRequestedLocation(this.scene, this.liveLocation);
    this.card.restartRefresh();
  }

  private providersEnabled(): boolean {
    return this.developerDataMode !== 'simulation' && this.query.get('provider') !== 'off';
  }

  private readonly onReset = (): void => {
    const refresh = this.developerDataMode !== 'simulation' && this.providersEnabled();
    if (this.developerDataMode === 'simulation') this.facts.weatherSource = 'simulation';
    else this.facts.weatherSource = refresh ? 'none' : 'scene';
    this.scene.removeAttribute('data-visual-scene');
    this.runtime.reset();
    if (refresh) void this.refreshProviderWeather();
    else this.developerPanel?.sync(this.runtime.getState().weather);
  };
}
