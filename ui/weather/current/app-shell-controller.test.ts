import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { findLocationById } from '../../core/locations/catalogue';
import type { CatalogueLocation } from '../../core/locations/location';
import { UnitPreferences } from '../../core/units/unit-preferences';
import { SceneRuntime } from '../../scene/scene-runtime';
import { SCENE_WEATHER_CHANGE_EVENT, type SceneWeather } from '../../scene/scene-weather';
import { createWeatherProviderEngine } from '../providers';
import type { CurrentWeatherProvider, ProviderOptions, WeatherSnapshot } from '../model';
import { AppShellController, LIVE_REFRESH_INTERVAL_MS, type AppShellOptions } from './app-shell-controller';
import { uvText } from './hero-format';
import { appShellMessages } from './current.i18n';
import indexHtml from '../../index.html?raw';
import { DataModeIndicator, DeveloperDataModeWatcher, DeveloperPanel } from '../../scene/developer';

// Midday in Reykjavík, so the scene starts in the "day" phase.
const NOON = new Date('2026-02-15T13:00:00Z');
const BODY = /<body>([\s\S]*)<\/body>/.exec(indexHtml)?.[1] ?? '';

type Answer = (options: ProviderOptions) => Promise<WeatherSnapshot>;

/** A provider whose answer each test sets; every call is recorded. */
class ScriptedProvider implements CurrentWeatherProvider {
  readonly calls: ProviderOptions[] = [];
  answer: Answer = () => Promise.reject(new Error(`${this.id} is down.`));
  constructor(readonly id: string, readonly name = id) {}
  getCurrentWeather(options: ProviderOptions = {}): Promise<WeatherSnapshot> {
    this.calls.push(options);
    return this.answer(options);
  }
}

function snapshot(providerId: string, options: ProviderOptions, overrides: Partial<WeatherSnapshot> = {}): WeatherSnapshot {
  return {
    providerId,
    observedAt: new Date('2026-02-15T12:00:00Z'),
    location: { id: options.locationId ?? 'x', name: options.name ?? 'X', latitude: options.latitude ?? 0, longitude: options.longitude ?? 0 },
    condition: 'cloudy',
    temperatureCelsius: 3.456,
    dewPointCelsius: 1.2,
    humidity: 0.876,
    cloudCover: 0.9,
    precipitationIntensity: 0.25,
    windSpeedMetersPerSecond: 4.25,
    windDirectionDegrees: 352.25,
    visibilityMeters: 23456.6,
    ...overrides,
  };
}

const answering = (id: string, overrides: Partial<WeatherSnapshot> = {}): Answer =>
  (options) => Promise.resolve(snapshot(id, options, overrides));

/** An answer held until the test releases it, failing with an abort like a real request. */
function held(): { answer: Answer; release(): void } {
  let release = (): void => {};
  return {
    release: () => release(),
    answer: (options) => new Promise((resolve, reject) => {
      release = () => resolve(snapshot('imo-auto', options));
      options.signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError')));
    }),
  };
}

let scene: HTMLElement;
let imo: ScriptedProvider;
let openMeteo: ScriptedProvider;
let localization: LocalizationStore;
let units: UnitPreferences;
let shell: AppShellController;

const flush = async (): Promise<void> => { for (let i = 0; i < 6; i += 1) await Promise.resolve(); };
const text = (selector: string): string => document.querySelector(selector)?.textContent ?? '';
const humidityTile = (): string =>
  document.querySelector('[data-i18n="appShell.metric.humidity"]')?.closest('.metric-card')?.querySelector('.metric-value')?.textContent ?? '';
const location = (id: string): CatalogueLocation => findLocationById(id) as CatalogueLocation;

function createShell(options: AppShellOptions = {}): AppShellController {
  shell = new AppShellController(scene, {
    engine: createWeatherProviderEngine({ imoAuto: imo, openMeteo }),
    runtime: new SceneRuntime(scene, { now: () => NOON }),
    sunTimesProvider: { getSunTimes: async () => ({ sunrise: new Date('2026-02-15T09:41:00Z'), sunset: new Date('2026-02-15T17:43:00Z') }) },
    uvProvider: { getCurrentUvIndex: async () => 2.5 },
    localization,
    units,
    ...options,
  });
  return shell;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  localStorage.clear();
  document.body.innerHTML = BODY;
  scene = document.getElementById('scene') as HTMLElement;
  imo = new ScriptedProvider('imo-auto');
  openMeteo = new ScriptedProvider('open-meteo');
  localization = new LocalizationStore();
  localization.start();
  units = new UnitPreferences();
  units.start();
});

afterEach(() => {
  shell?.stop();
  vi.useRealTimers();
});

describe('AppShellController, live', () => {
  it('shows the last live reading, aged and not live, ahead of the built-in record when every source fails later', async () => {
    imo.answer = answering('imo-auto');
    createShell().start();
    await flush();
    shell.stop();
    document.body.innerHTML = BODY;
    scene = document.getElementById('scene') as HTMLElement;
    imo.answer = () => Promise.reject(new Error('IMO request failed with HTTP 503.'));
    openMeteo.answer = () => Promise.reject(new Error('Open-Meteo request failed with HTTP 503.'));
    createShell().start();
    // The kept reading is on the card at once, before any source has answered.
    expect(text('#temperature-value')).toBe('3');
    await flush();
    expect(text('#temperature-value')).toBe('3');
    expect(scene.dataset.providerId).not.toBe('mock');
    expect(text('.card-last-known')).toMatch(/Ekki í beinni/);
    expect(document.querySelector('.hero-card')?.getAttribute('data-live')).toBe('false');
  });

  it('publishes the live answer: provider attributes, fixed-decimal weather before the event, and the card', async () => {
    imo.answer = answering('imo-auto');
    const seen: { detail: SceneWeather; attributes: Record<string, string | undefined> }[] = [];
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, (event) => {
      seen.push({ detail: (event as CustomEvent<SceneWeather>).detail, attributes: { ...scene.dataset } });
    });
    createShell().start();
    expect({ ...scene.dataset }).toMatchObject({
      developerMode: 'live', providerMode: 'live', providerStatus: 'loading', providerId: 'imo-auto',
      requestedLocationId: 'reykjavik', requestedLocationName: 'Reykjavík', requestedLatitude: '64.1466', requestedLongitude: '-21.9426',
    });
    expect(imo.calls[0]).toMatchObject({ latitude: 64.1466, longitude: -21.9426, locationId: 'reykjavik', name: 'Reykjavík' });
    // Until the answer, the card shows placeholders rather than the scene's default weather.
    expect(text('#temperature-value')).toBe('—');
    expect(document.querySelector('.hero-card')?.getAttribute('data-hero-state')).toBe('loading');

    await flush();
    expect({ ...scene.dataset }).toMatchObject({
      providerStatus: 'ready', providerId: 'imo-auto', providerFallback: 'false',
      providerLocationId: 'reykjavik', providerLocationName: 'Reykjavík', providerObservedAt: '2026-02-15T12:00:00.000Z',
      weatherCondition: 'cloudy', weatherTemperature: '3.46', weatherDewPoint: '1.20', weatherHumidity: '0.876',
      weatherCloudCover: '0.900', weatherPrecipitation: '0.250', weatherWindSpeed: '4.25', weatherWindDirection: '352.3',
      weatherVisibility: '23457', time: 'day', skyPhase: 'day',
    });
    const last = seen[seen.length - 1];
    expect(last?.detail.temperatureCelsius).toBe(3.456);
    expect(last?.attributes.weatherTemperature).toBe('3.46');
    expect(text('#location-name')).toBe('Reykjavík');
    expect(text('#weather-condition')).toBe('Skýjað');
    expect(text('#temperature-value')).toBe('3');
    expect(text('#temperature-unit')).toBe('°C');
    expect(text('#wind-value')).toBe('N 4,3 m/s');
    expect(humidityTile()).toBe('88%');
    expect(text('#sunrise-value')).toBe('09:41');
    expect(text('#sunset-value')).toBe('17:43');
    expect(text('#scene-status')).toBe('Dagur · Reykjavík');
    expect(document.getElementById('scene-status')!.title).toBe('Teikning: Jafnvægi');
    expect(text('#toggle-time')).toBe('Næst: Sólsetur');
    expect(document.querySelector('.hero-data-notice')?.hasAttribute('hidden')).toBe(true);
  });

  it('marks the built-in record as fallback data and keeps the chosen place', async () => {
    createShell().start();
    shell.handleLocationChange(location('akureyri'));
    await flush();
    expect({ ...scene.dataset }).toMatchObject({ providerStatus: 'ready', providerId: 'mock', providerFallback: 'true' });
    expect(text('#location-name')).toBe('Akureyri');
    expect(text('#scene-status')).toContain('Akureyri');
    expect(document.querySelector('.hero-card')?.getAttribute('data-hero-state')).toBe('fallback');
    const notice = document.querySelector('.hero-data-notice');
    expect(notice?.textContent).toBe('Varagögn · Lifandi gagnaveita svaraði ekki');
    expect(notice?.hasAttribute('hidden')).toBe(false);
  });

  it('shows Open-Meteo standing in for IMO as live data, flagged as a fallback on the scene', async () => {
    openMeteo.answer = answering('open-meteo', { condition: 'rain' });
    createShell().start();
    await flush();
    expect({ ...scene.dataset }).toMatchObject({ providerId: 'open-meteo', providerFallback: 'true' });
    expect(document.querySelector('.hero-card')?.getAttribute('data-hero-state')).toBe('ready');
    expect(text('#weather-condition')).toBe('Rigning');
  });

  it('voids the older answer when another place is chosen, and ignores the same place again', async () => {
    const reykjavik = held();
    imo.answer = reykjavik.answer;
    createShell().start();
    imo.answer = answering('imo-auto', { temperatureCelsius: -7 });
    shell.handleLocationChange(location('akureyri'));
    expect(imo.calls[0]?.signal?.aborted).toBe(true);
    expect(text('#location-name')).toBe('Akureyri');
    expect(text('#temperature-value')).toBe('—');
    reykjavik.release();
    await flush();
    expect(scene.dataset.providerLocationId).toBe('akureyri');
    expect(text('#temperature-value')).toBe('-7');

    shell.handleLocationChange(location('akureyri'));
    await flush();
    expect(imo.calls).toHaveLength(2);
  });

  it('asks again every ten minutes until stopped', async () => {
    imo.answer = answering('imo-auto');
    createShell().start();
    await flush();
    vi.advanceTimersByTime(LIVE_REFRESH_INTERVAL_MS);
    await flush();
    expect(imo.calls).toHaveLength(2);
    shell.stop();
    vi.advanceTimersByTime(LIVE_REFRESH_INTERVAL_MS * 2);
    expect(imo.calls).toHaveLength(2);
    expect(document.querySelector('.hero-data-notice')).toBeNull();
  });

  it('writes only the error attributes when the engine fails, leaving the weather as it was', async () => {
    const failing = createWeatherProviderEngine({ imoAuto: imo, openMeteo });
    failing.setFallbackProviders(['open-meteo']);
    imo.answer = answering('imo-auto', { temperatureCelsius: 12 });
    createShell({ engine: failing }).start();
    await flush();
    imo.answer = () => Promise.reject(new Error('IMO request failed with HTTP 500.'));
    vi.advanceTimersByTime(LIVE_REFRESH_INTERVAL_MS);
    await flush();
    expect(scene.dataset.providerStatus).toBe('error');
    expect(scene.dataset.providerError).toBe(
      'All weather providers failed. imo-auto: IMO request failed with HTTP 500. | open-meteo: open-meteo is down.');
    expect(scene.dataset.weatherTemperature).toBe('12.00');
    expect(text('#temperature-value')).toBe('12');
  });

  it('rewrites the card in English and in the display units', async () => {
    imo.answer = answering('imo-auto');
    createShell().start();
    await flush();
    localization.setLanguage('en');
    units.setTemperatureUnit('fahrenheit');
    expect(text('#weather-condition')).toBe('Cloudy');
    expect(text('#temperature-value')).toBe('38');
    expect(text('#temperature-unit')).toBe('°F');
    expect(text('#wind-value')).toBe('N 4.3 m/s');
    expect(text('#scene-status')).toBe('Day · Reykjavík');
  });

  it('steps the sky phase from night to dawn, switching stars and moon off', () => {
    createShell({ query: new URLSearchParams('provider=off') }).start();
    const button = document.getElementById('toggle-time') as HTMLButtonElement;
    for (let i = 0; i < 5 && scene.dataset.skyPhase !== 'night'; i += 1) button.click();
    expect(scene.dataset.skyPhase).toBe('night');
    expect(shell.sceneRuntime.getState().layers.stars).toBe(true);
    expect(text('#toggle-time')).toBe('Næst: Dögun');
    button.click();
    expect(scene.dataset.skyPhase).toBe('dawn');
    expect(scene.dataset.time).toBe('day');
    expect(shell.sceneRuntime.getState().layers).toMatchObject({ stars: false, moon: false });
    expect(text('#scene-status')).toBe('Dögun · Reykjavík');
  });

  it('resets the scene and asks again', async () => {
    imo.answer = answering('imo-auto');
    createShell().start();
    await flush();
    (document.getElementById('toggle-time') as HTMLButtonElement).click();
    (document.getElementById('reset-scene') as HTMLButtonElement).click();
    expect(scene.dataset.skyPhase).toBe('day');
    expect(imo.calls).toHaveLength(2);
    await flush();
    expect(scene.dataset.providerStatus).toBe('ready');
  });

  it('holds the fog preset without asking, until the first timer tick', async () => {
    imo.answer = answering('imo-auto');
    createShell({ query: new URLSearchParams('visualScene=fog') }).start();
    await flush();
    expect(imo.calls).toHaveLength(0);
    expect({ ...scene.dataset }).toMatchObject({
      visualScene: 'fog', providerStatus: 'visual-preset', weatherCondition: 'fog', weatherVisibility: '350', skyPhase: 'dawn',
    });
    expect(text('#weather-condition')).toBe('Þoka');
    vi.advanceTimersByTime(LIVE_REFRESH_INTERVAL_MS);
    await flush();
    expect(scene.dataset.providerStatus).toBe('ready');
    expect(scene.dataset.weatherCondition).toBe('cloudy');
  });

  it('makes no request with provider=off', () => {
    createShell({ query: new URLSearchParams('provider=off') }).start();
    expect(scene.dataset.providerStatus).toBe('disabled');
    expect(imo.calls).toHaveLength(0);
  });

  it('stops start-up when a card element is missing', () => {
    document.getElementById('wind-value')?.remove();
    expect(() => createShell().start()).toThrow('Required element not found: #wind-value');
  });
});

describe('AppShellController, clear variant and sun times', () => {
  it('shows UV and sun times, and "—" when their providers fail', async () => {
    imo.answer = answering('imo-auto');
    createShell({ variant: 'clear' }).start();
    await flush();
    expect(text('#uv-index-value')).toBe('3 · Miðlungs');
    expect(scene.dataset.uvIndex).toBe('2.5');

    shell.stop();
    document.body.innerHTML = BODY;
    scene = document.getElementById('scene') as HTMLElement;
    createShell({
      variant: 'clear',
      uvProvider: { getCurrentUvIndex: () => Promise.reject(new Error('UV request failed with HTTP 500.')) },
      sunTimesProvider: { getSunTimes: () => Promise.reject(new Error('Sun-times request failed with HTTP 500.')) },
    }).start();
    await flush();
    expect(scene.dataset.providerStatus).toBe('ready');
    expect(text('#uv-index-value')).toBe('—');
    expect(scene.hasAttribute('data-uv-index')).toBe(false);
    expect(text('#sunrise-value')).toBe('—');
    expect(text('#sunset-value')).toBe('—');
  });

  it.each([
    [null, '—'], [0, '0 · Lágt'], [2.4, '2 · Lágt'], [2.5, '3 · Miðlungs'], [7.4, '7 · Hátt'],
    [10.4, '10 · Mjög hátt'], [10.5, '11 · Öfgafullt'],
  ])('UV %s reads "%s"', (value, expected) => {
    const t = (key: string): string => appShellMessages.is[key as keyof typeof appShellMessages.is];
    expect(uvText(value, t)).toBe(expected);
  });
});

describe('AppShellController, developer data modes', () => {
  it('starts on the built-in record and borrows the aurora score only while simulating', async () => {
    scene.setAttribute('data-aurora-score', '41');
    createShell({ developerTools: true }).start();
    await flush();
    expect({ ...scene.dataset }).toMatchObject({ developerMode: 'mock', providerMode: 'mock', providerId: 'mock', providerStatus: 'ready' });
    expect(text('#location-name')).toBe('Reykjavík');
    expect(document.querySelector('.hero-card')?.getAttribute('data-hero-state')).toBe('ready');

    shell.setDataMode('simulation');
    expect({ ...scene.dataset }).toMatchObject({
      developerMode: 'simulation', providerMode: 'simulation', providerId: 'simulation', providerStatus: 'simulation',
      auroraScore: '70', lightingPhaseOverride: 'day',
    });
    shell.applySimulationWeather({ ...shell.sceneRuntime.getState().weather, condition: 'snow', temperatureCelsius: -4 });
    expect(scene.dataset.weatherCondition).toBe('snow');
    expect(text('#temperature-value')).toBe('-4');

    imo.answer = answering('imo-auto');
    shell.setDataMode('live');
    expect(scene.dataset.auroraScore).toBe('41');
    expect(scene.hasAttribute('data-lighting-phase-override')).toBe(false);
    await flush();
    expect({ ...scene.dataset }).toMatchObject({ developerMode: 'live', providerMode: 'live', providerId: 'imo-auto' });

    // A switch that never went through the simulation leaves the aurora card's score alone.
    scene.setAttribute('data-aurora-score', '55');
    shell.setDataMode('mock');
    expect(scene.dataset.auroraScore).toBe('55');
  });

  it('says "test data" only for mock data, a preview or the built-in record; live, where the data comes from', async () => {
    const watcher = new DeveloperDataModeWatcher(scene);
    watcher.start();
    const indicator = new DataModeIndicator(document, localization);
    createShell({ developerTools: true, createDeveloperPanel: (callbacks) => new DeveloperPanel(callbacks) }).start();
    indicator.start();
    await flush();
    expect(text('.provider-label')).toBe('Scene Engine · prufugögn');
    expect(text('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');

    imo.answer = answering('imo-auto');
    const live = document.querySelector<HTMLInputElement>('input[name="developer-data-mode"][value="live"]')!;
    live.checked = true;
    live.dispatchEvent(new Event('change', { bubbles: true }));
    await flush();
    expect(scene.dataset).toMatchObject({ developerMode: 'live', providerId: 'imo-auto', weatherPreviewLifecycle: 'cleared-for-live' });
    expect(text('.provider-label')).toBe('Lifandi gögn · Veðurstofa Íslands o.fl.');
    expect(text('#developer-data-mode-indicator')).toBe('Gagnahamur: lifandi gögn');

    // A preview changes the label only: the scene's weather is not published again over it.
    const published: Event[] = [];
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, (event) => published.push(event));
    scene.setAttribute('data-rain-preview-rate', '5');
    await flush();
    expect(text('.provider-label')).toBe('Scene Engine · prufugögn');
    expect(published).toEqual([]);
    scene.removeAttribute('data-rain-preview-rate');
    await flush();
    expect(text('.provider-label')).toBe('Lifandi gögn · Veðurstofa Íslands o.fl.');

    // Every live source down: the built-in record answers, and is not called live.
    imo.answer = () => Promise.reject(new Error('down'));
    shell.handleLocationChange(location('akureyri'));
    await flush();
    expect(scene.dataset.providerId).toBe('mock');
    expect(text('.provider-label')).toBe('Scene Engine · prufugögn');

    const mock = document.querySelector<HTMLInputElement>('input[name="developer-data-mode"][value="mock"]')!;
    mock.checked = true;
    mock.dispatchEvent(new Event('change', { bubbles: true }));
    await flush();
    expect(text('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');
    indicator.stop();
    watcher.stop();
  });
});
