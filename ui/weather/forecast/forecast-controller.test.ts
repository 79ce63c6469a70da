import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FORECAST_UNIT_SOURCE_EVENT } from './forecast-unit-source';
import type { ForecastEngineResult } from '../providers';
import type { Forecast, ProviderOptions } from '../model';
import { ForecastController, FORECAST_REFRESH_INTERVAL_MS } from './forecast-controller';
import { engineResult, forecastRecord, hourlyPoints } from './forecast-test-data';

const NOW = new Date('2026-02-15T12:30:00Z');

interface Call {
  options: ProviderOptions;
  resolve(result: ForecastEngineResult): void;
  reject(error: unknown): void;
}

/** An engine whose answers the test hands out one by one. */
class ScriptedEngine {
  readonly calls: Call[] = [];
  getForecast(options: ProviderOptions): Promise<ForecastEngineResult> {
    return new Promise((resolve, reject) => this.calls.push({ options, resolve, reject }));
  }
  get last(): Call {
    return this.calls[this.calls.length - 1] as Call;
  }
}

let scene: HTMLElement;
let engine: ScriptedEngine;
let controller: ForecastController;
let shown: Forecast[];

const flush = async (): Promise<void> => { await Promise.resolve(); await Promise.resolve(); };
const panel = (): HTMLElement => document.getElementById('forecast-panel') as HTMLElement;

function choose(id: string): void {
  scene.setAttribute('data-requested-location-id', id);
}

beforeEach(() => {
  localStorage.clear(); // no last known forecast from an earlier test
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
  vi.setSystemTime(NOW);
  document.body.innerHTML = '<section id="scene" data-developer-mode="live"><div class="scene-content"></div></section>';
  scene = document.getElementById('scene') as HTMLElement;
  engine = new ScriptedEngine();
  shown = [];
  window.addEventListener(FORECAST_UNIT_SOURCE_EVENT, onSource);
  controller = new ForecastController(scene, { engine });
});

afterEach(() => {
  controller.stop();
  window.removeEventListener(FORECAST_UNIT_SOURCE_EVENT, onSource);
  vi.useRealTimers();
});

function onSource(event: Event): void {
  shown.push((event as CustomEvent<Forecast>).detail);
}

describe('ForecastController', () => {
  it('fetches the requested location, renders it, publishes the unit source and the scene attributes', async () => {
    choose('reykjavik');
    controller.start();
    expect(panel().parentElement?.className).toBe('scene-content');
    expect(panel().dataset.status).toBe('loading');
    expect(engine.calls).toHaveLength(1);
    expect(engine.last.options).toMatchObject({ latitude: 64.1466, longitude: -21.9426, locationId: 'reykjavik', name: 'Reykjavík' });

    engine.last.resolve(engineResult());
    await flush();
    expect(panel().dataset.status).toBe('ready');
    expect(shown).toHaveLength(1);
    expect({ ...scene.dataset }).toMatchObject({
      forecastStatus: 'ready',
      forecastHourlyProvider: 'imo-auto-forecast',
      forecastDailyProvider: 'open-meteo-forecast',
      forecastFallback: 'false',
      imoForecastHealth: 'healthy',
      imoForecastResponseMs: '412',
      imoForecastStationId: '1477',
      imoForecastStationName: 'Reykjavíkurflugvöllur',
    });
    expect(scene.getAttribute('data-imo-forecast-fallback-reason')).toBe('');
  });

  it('leaves out the hours that have passed, in the cards and in the unit source alike', async () => {
    choose('reykjavik');
    controller.start();
    const forecast = forecastRecord({ hourly: hourlyPoints(new Date('2026-02-15T09:00:00Z'), 24) });
    engine.last.resolve(engineResult({ forecast }));
    await flush();
    // 12:30: the 12:00 hour is the current one; 09:00 to 11:00 are gone.
    expect(shown[0]?.hourly[0]?.time.toISOString()).toBe('2026-02-15T12:00:00.000Z');
    expect(panel().querySelector('.forecast-hour-card time')?.getAttribute('datetime')).toBe('2026-02-15T12:00:00.000Z');
  });

  it('does not refetch the same location, but does after another one was chosen', async () => {
    choose('reykjavik');
    controller.start();
    engine.last.resolve(engineResult());
    await flush();
    choose('reykjavik');
    await flush();
    expect(engine.calls).toHaveLength(1);
    choose('akureyri');
    await flush();
    choose('reykjavik');
    await flush();
    expect(engine.calls.map((call) => call.options.locationId)).toEqual(['reykjavik', 'akureyri', 'reykjavik']);
  });

  it('drops an answer overtaken by a newer request and aborts the older request', async () => {
    choose('reykjavik');
    controller.start();
    const first = engine.last;
    choose('akureyri');
    await flush();
    expect(first.options.signal?.aborted).toBe(true);
    engine.last.resolve(engineResult({ forecast: forecastRecord({ location: { id: 'akureyri', name: 'Akureyri', latitude: 65.68, longitude: -18.09 } }) }));
    first.resolve(engineResult());
    await flush();
    expect(panel().dataset.locationName).toBe('Akureyri');
    expect(shown).toHaveLength(1);
  });

  it('shows a failure, and tries the failed location again on the next refresh', async () => {
    choose('reykjavik');
    controller.start();
    engine.last.reject(new Error('Open-Meteo forecast request failed with HTTP 503.'));
    await flush();
    expect(panel().dataset.status).toBe('error');
    expect(scene.dataset.forecastStatus).toBe('error');
    expect(scene.dataset.imoForecastHealth).toBe('error');
    expect(panel().querySelector('.forecast-provider-primary')?.textContent)
      .toBe('Ekki tókst að sækja veðurspá: Þjónustan svaraði með villu (HTTP 503)');

    vi.advanceTimersByTime(FORECAST_REFRESH_INTERVAL_MS);
    expect(engine.calls).toHaveLength(2);
    engine.last.resolve(engineResult());
    await flush();
    expect(panel().dataset.status).toBe('ready');
    expect(scene.dataset.forecastStatus).toBe('ready');
  });

  it('stands on the last live forecast of the place, marked not live, at the next start and ahead of the built-in record', async () => {
    choose('reykjavik');
    controller.start();
    engine.last.resolve(engineResult());
    await flush();
    expect(panel().dataset.live).toBe('true');
    controller.stop();

    // Three hours later the program starts again: the kept forecast shows at
    // once, and stays when every source fails.
    vi.setSystemTime(new Date(NOW.getTime() + 3 * 3_600_000));
    engine = new ScriptedEngine();
    controller = new ForecastController(scene, { engine });
    controller.start();
    expect(panel().dataset.status).toBe('ready');
    expect(panel().dataset.live).toBe('false');
    expect(panel().querySelector('.card-last-known')?.textContent).toBe('Síðast uppfært fyrir 3 klst. · Ekki í beinni');
    engine.last.reject(new Error('Open-Meteo forecast request failed with HTTP 503.'));
    await flush();
    expect(panel().dataset.live).toBe('false');
    expect(scene.dataset.forecastLastKnown).toBe(NOW.toISOString());
    expect(shown.at(-1)?.hourly[0]?.time.getTime()).toBeGreaterThan(NOW.getTime());

    vi.advanceTimersByTime(FORECAST_REFRESH_INTERVAL_MS);
    engine.last.resolve(engineResult({ usedFallback: true, hourlyProviderId: 'deterministic-forecast' }));
    await flush();
    expect(scene.dataset.forecastFallback).toBe('false');
    expect(panel().dataset.live).toBe('false');

    vi.advanceTimersByTime(FORECAST_REFRESH_INTERVAL_MS);
    engine.last.resolve(engineResult());
    await flush();
    expect(panel().dataset.live).toBe('true');
    expect(panel().querySelector('.card-last-known')).toBeNull();
    expect(scene.dataset.forecastLastKnown).toBe('');
  });

  it('refreshes every ten minutes and keeps a good forecast through one failed refresh', async () => {
    choose('reykjavik');
    controller.start();
    engine.last.resolve(engineResult());
    await flush();
    vi.advanceTimersByTime(FORECAST_REFRESH_INTERVAL_MS);
    expect(engine.calls).toHaveLength(2);
    expect(panel().dataset.status).toBe('ready');
    vi.setSystemTime(new Date('2026-02-15T14:10:00Z'));
    engine.last.reject(new Error('IMO forecast request timed out after 8 seconds.'));
    await flush();
    expect(panel().dataset.status).toBe('ready');
    expect(panel().querySelector('.forecast-hour-card time')?.getAttribute('datetime')).toBe('2026-02-15T14:00:00.000Z');
  });

  it('ignores locations outside the catalogue and data modes other than live', () => {
    choose('atlantis');
    controller.start();
    expect(engine.calls).toHaveLength(0);
    scene.setAttribute('data-developer-mode', 'mock');
    choose('akureyri');
    return flush().then(() => {
      expect(engine.calls).toHaveLength(0);
      expect(panel().hidden).toBe(true);
    });
  });

  it('ignores a second start, even one given another element', async () => {
    choose('reykjavik');
    controller.start();
    const other = document.createElement('section');
    other.dataset.developerMode = 'live';
    other.dataset.requestedLocationId = 'akureyri';
    controller.start(other);
    expect(engine.calls).toHaveLength(1);
    engine.last.resolve(engineResult());
    await flush();
    expect(scene.dataset.forecastStatus).toBe('ready');
    expect(other.dataset.forecastStatus).toBeUndefined();
  });

  it('stops observing, aborts the pending request and drops its answer', async () => {
    choose('reykjavik');
    controller.start();
    const pending = engine.last;
    controller.stop();
    expect(pending.options.signal?.aborted).toBe(true);
    pending.resolve(engineResult());
    choose('akureyri');
    await flush();
    vi.advanceTimersByTime(FORECAST_REFRESH_INTERVAL_MS);
    expect(engine.calls).toHaveLength(1);
    expect(shown).toHaveLength(0);
    expect(document.getElementById('forecast-panel')).toBeNull();
  });
});
