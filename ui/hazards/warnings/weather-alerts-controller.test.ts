import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { metRecord, NOW } from '../cap/__fixtures__/cap-records';
import { WeatherAlertPanel } from './weather-alert-panel';
import { summarizeWeatherAlerts } from './weather-alert-summary';
import { WeatherAlertsController } from './weather-alerts-controller';
import type { WarningMapSteps } from './weather-warning-map-opener';

function sceneIn(mode = 'live'): HTMLElement {
  document.body.innerHTML = '<section id="scene"><div class="scene-content"></div></section>';
  const scene = document.getElementById('scene')!;
  scene.setAttribute('data-developer-mode', mode);
  return scene;
}

function setUp(answers: Array<() => Promise<unknown>>, mapSteps?: Partial<WarningMapSteps>) {
  const localization = new LocalizationStore();
  localization.setLanguage('is');
  const getAlerts = vi.fn(() => (answers.shift() ?? (() => Promise.reject(new Error('no answer'))))());
  const steps: WarningMapSteps = {
    fetchWarnings: async () => ({ result: {}, count: 1 }),
    countFeatures: async () => 1,
    openDialog: async () => ({ destroy: () => {} }),
    ...mapSteps,
  };
  const controller = new WeatherAlertsController({
    provider: { getAlerts } as never, localization, panel: new WeatherAlertPanel(document, localization), mapSteps: steps,
  });
  return { controller, getAlerts };
}

const ok = () => Promise.resolve(summarizeWeatherAlerts([metRecord()], NOW));
const empty = () => Promise.resolve(summarizeWeatherAlerts([], NOW));
const failed = () => Promise.reject(new Error('IMO CAP request failed (503).'));
const data = (scene: HTMLElement) => ({ ...scene.dataset });

describe('the weather-warnings controller', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
  });
  afterEach(() => vi.useRealTimers());

  it('loads when live, refreshes every ten minutes, and a new answer replaces the old', async () => {
    const scene = sceneIn();
    const { controller, getAlerts } = setUp([ok, empty]);
    controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    expect(data(scene)).toMatchObject({
      weatherAlertsStatus: 'ready', weatherAlertsLevel: 'yellow', weatherAlertsProvider: 'imo-cap-weather-alerts',
      weatherAlertsFallback: 'false', weatherAlertsLocationId: 'iceland', weatherAlertsScope: 'national',
    });
    await vi.advanceTimersByTimeAsync(9 * 60_000);
    expect(getAlerts).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(getAlerts).toHaveBeenCalledTimes(2);
    expect(document.querySelector('.weather-alert-title')?.textContent).toBe('Engar veðurviðvaranir á Íslandi');
    controller.stop();
  });

  it('a kept "no warnings" shows only as the last known state, is never read as green, and is gone after 6 h', async () => {
    const scene = sceneIn();
    vi.setSystemTime(Date.UTC(2026, 11, 20, 9, 5));
    const first = setUp([empty]);
    first.controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    first.controller.stop();

    const card = () => document.getElementById('warnings-panel')!;
    vi.setSystemTime(Date.UTC(2026, 11, 20, 11, 5));
    const later = setUp([failed]);
    later.controller.start(scene);
    // Before any answer: the kept state, marked, and no level for the scene to read.
    expect(card().querySelector('.card-last-known')?.textContent).toBe('Síðast þekkt staða 09:05 · Síðast uppfært fyrir 2 klst. · Ekki í beinni');
    expect(card().dataset.live).toBe('false');
    expect(document.querySelector('.weather-alert-title')?.textContent).toBe('Engar veðurviðvaranir á Íslandi');
    await vi.advanceTimersByTimeAsync(0);
    expect(data(scene)).toMatchObject({ weatherAlertsStatus: 'last-known', weatherAlertsLevel: 'unknown' });
    expect(card().dataset.live).toBe('false');
    later.controller.stop();

    vi.setSystemTime(Date.UTC(2026, 11, 20, 15, 6));
    const stale = setUp([failed]);
    stale.controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    expect(data(scene)).toMatchObject({ weatherAlertsStatus: 'error', weatherAlertsLevel: 'unknown' });
    expect(card().dataset.level).toBe('unknown');
    expect(card().querySelector('.card-last-known')).toBeNull();
    stale.controller.stop();
  });

  it('a failed check is an error, never green, and is tried again after a minute', async () => {
    const scene = sceneIn();
    const { controller, getAlerts } = setUp([failed, ok]);
    controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    expect(data(scene)).toMatchObject({ weatherAlertsStatus: 'error', weatherAlertsLevel: 'unknown' });
    expect(document.querySelector('#warnings-panel')?.textContent).not.toContain('Engar veðurviðvaranir');
    await vi.advanceTimersByTimeAsync(60_000);
    expect(getAlerts).toHaveBeenCalledTimes(2);
    expect(data(scene).weatherAlertsStatus).toBe('ready');
    controller.stop();
  });

  it('does nothing outside live mode, and stop releases the timers and the card', async () => {
    const scene = sceneIn('mock');
    const { controller, getAlerts } = setUp([ok]);
    controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    expect(getAlerts).not.toHaveBeenCalled();
    scene.setAttribute('data-developer-mode', 'live');
    await vi.advanceTimersByTimeAsync(0);
    expect(getAlerts).toHaveBeenCalledTimes(1);
    controller.stop();
    expect(document.getElementById('warnings-panel')).toBeNull();
    await vi.advanceTimersByTimeAsync(30 * 60_000);
    expect(getAlerts).toHaveBeenCalledTimes(1);
  });

  it('a map preparation overtaken by leaving live mode opens nothing and clears the busy state', async () => {
    const scene = sceneIn();
    let release!: () => void;
    const openDialog = vi.fn(async () => ({ destroy: () => {} }));
    const { controller } = setUp([ok], {
      fetchWarnings: () => new Promise((resolve) => { release = () => resolve({ result: {}, count: 1 }); }),
      openDialog,
    });
    controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    const button = document.querySelector<HTMLButtonElement>('.weather-alert-map-button')!;
    button.click();
    expect(button.disabled).toBe(true);
    scene.setAttribute('data-developer-mode', 'mock');
    await vi.advanceTimersByTimeAsync(0);
    release();
    await vi.advanceTimersByTimeAsync(0);
    expect(openDialog).not.toHaveBeenCalled();
    expect(button.getAttribute('aria-busy')).toBe('false');
    controller.stop();
  });

  it('reports no warnings and no geometry on the feedback line', async () => {
    const scene = sceneIn();
    const { controller } = setUp([ok], { fetchWarnings: async () => ({ result: {}, count: 0 }) });
    controller.start(scene);
    await vi.advanceTimersByTimeAsync(0);
    document.querySelector<HTMLButtonElement>('.weather-alert-map-button')!.click();
    await vi.advanceTimersByTimeAsync(0);
    expect(document.querySelector('.weather-alert-map-feedback')?.textContent).toMatch(/^Engar veðurviðvaranir fundust í nýjustu CAP-svörun/);
    controller.stop();
  });
});
