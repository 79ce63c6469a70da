import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TransportResponse, VegagerdinResource } from '../../core/transport';
import { VEGAGERDIN_DISTANCE_SOURCE_EVENT } from './road-distance-units';
import { RoadStatusProvider } from './road-status-provider';
import { RoadWeatherController } from './road-weather-controller';
import { STATION_SELECTION_EVENT, VEGAGERDIN_UNIT_SOURCE_EVENT } from './road-weather-scene';
import { RoadWeatherProvider } from './road-weather-provider';
import { RoadWeatherRuntime } from './road-weather-runtime';

const NOW = new Date('2026-11-20T12:00:00Z');
const json = (body: unknown, status = 200): TransportResponse => ({ status, contentType: 'application/json', body: JSON.stringify(body) });
const CATALOG = json({ features: [
  { attributes: { NR: '1', NAFN: 'Kjalarnes', VIRK: 1, NRVEGUR: '1', NRKAFLI: 'c0' }, geometry: { x: -21.75, y: 64.22 } },
  { attributes: { NR: '57', NAFN: 'Fjarðarheiði', VIRK: 1, NRVEGUR: '93', NRKAFLI: 'a0' }, geometry: { x: -14.17, y: 65.25 } },
] });
const FEED = json({ data: { WeatherStations: { results: [
  { id: 1, name: 'Kjalarnes', lastUpdate: '2026-11-20T11:50:00Z', temperature: 6, roadTemperature: 5, humidity: 70, wind: { speed: 10, gust: 12 } },
  { id: 57, name: 'Fjarðarheiði', lastUpdate: '2026-11-20T11:50:00Z', temperature: 6, roadTemperature: 5, humidity: 70, wind: { speed: 4, gust: 6 } },
] } } });
const STATUS: Record<string, TransportResponse> = {
  c0: json({ features: [{ attributes: { IDBUTUR: 1, NRVEGUR: '1', NRKAFLI: 'c0', NAFN_LEIDAR: 'Kjalarnes', AST1_LITUR: '#00DF30', AST1_NAFN: 'Greiðfært' } }] }),
  a0: json({ features: [{ attributes: { IDBUTUR: 2, NRVEGUR: '93', NRKAFLI: 'a0', NAFN_LEIDAR: 'Fjarðarheiði', AST1_LITUR: '#FF8000', AST1_NAFN: 'Lokað' } }] }),
};

/** Answers at once, or holds the answers of a resource until released. */
class FakeSource {
  readonly calls: string[] = [];
  readonly signals: AbortSignal[] = [];
  held: VegagerdinResource | null = null;
  private release: Array<() => void> = [];
  answers: Partial<Record<VegagerdinResource, TransportResponse>> = {};

  getJson(resource: VegagerdinResource, query?: URLSearchParams, signal?: AbortSignal): Promise<TransportResponse> {
    this.calls.push(resource);
    if (signal) this.signals.push(signal);
    const answer = this.answers[resource]
      ?? (resource === 'station-catalog' ? CATALOG : resource === 'weather-live' ? FEED : STATUS[/NRKAFLI='(\w+)'/.exec(query?.get('where') ?? '')?.[1] ?? ''] ?? json({ features: [] }));
    if (this.held !== resource) return Promise.resolve(answer);
    return new Promise((resolve, reject) => {
      this.release.push(() => resolve(answer));
      signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError')));
    });
  }

  releaseAll(): void {
    for (const release of this.release.splice(0)) release();
  }
}

const settle = async (): Promise<void> => { for (let i = 0; i < 20; i += 1) await Promise.resolve(); };
let scene: HTMLElement;
let source: FakeSource;
let controller: RoadWeatherController;

function startController(): void {
  const provider = new RoadWeatherProvider({ transport: source, clock: () => NOW });
  controller = new RoadWeatherController({ runtime: new RoadWeatherRuntime(localStorage, provider), roadStatus: new RoadStatusProvider(source), clock: () => NOW });
  controller.start(scene);
}
const sceneData = () => ({ ...scene.dataset });
const panel = () => document.getElementById('vegagerdin-panel') as HTMLElement;

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  document.body.innerHTML = '<section id="scene" data-developer-mode="live" data-requested-latitude="64.1466" data-requested-longitude="-21.9426"><div class="scene-content"></div></section>';
  scene = document.getElementById('scene') as HTMLElement;
  source = new FakeSource();
});

afterEach(() => {
  controller?.stop();
  vi.useRealTimers();
});

describe('RoadWeatherController', () => {
  it('shows the nearest station, tells the presenters and publishes on the scene', async () => {
    const events: Array<[string, unknown]> = [];
    const record = (event: Event) => events.push([event.type, (event as CustomEvent).detail]);
    window.addEventListener(VEGAGERDIN_DISTANCE_SOURCE_EVENT, record);
    window.addEventListener(VEGAGERDIN_UNIT_SOURCE_EVENT, record);
    startController();
    expect(sceneData().vegagerdinStatus).toBe('loading');
    await settle();
    window.removeEventListener(VEGAGERDIN_DISTANCE_SOURCE_EVENT, record);
    window.removeEventListener(VEGAGERDIN_UNIT_SOURCE_EVENT, record);
    expect(sceneData()).toMatchObject({ vegagerdinStatus: 'ready', vegagerdinStationId: '1', vegagerdinStationName: 'Kjalarnes', vegagerdinRoadStatus: 'open' });
    expect(panel().dataset).toMatchObject({ status: 'ready', travelSafety: 'good' });
    expect(source.calls).toEqual(['station-catalog', 'weather-live', 'road-status']);
    expect(events.map(([type]) => type)).toEqual([VEGAGERDIN_UNIT_SOURCE_EVENT, VEGAGERDIN_DISTANCE_SOURCE_EVENT]);
    expect(events[1]![1]).toMatchObject({ source: 'automatic' });
  });

  it('stores a choice from the list box and refreshes; a closed road makes the judgement difficult', async () => {
    startController();
    await settle();
    const select = panel().querySelector('select')!;
    select.value = '57';
    select.dispatchEvent(new Event('change'));
    await settle();
    expect(localStorage.getItem('frelka.vegagerdin.station-selection.v1')).toBe('{"mode":"manual","manualStationId":"57"}');
    expect(sceneData()).toMatchObject({ vegagerdinStationId: '57', vegagerdinRoadStatus: 'closed' });
    expect(panel().dataset).toMatchObject({ selectionSource: 'manual', travelSafety: 'difficult' });
  });

  it('aborts a refresh that a newer one supersedes and drops its answer', async () => {
    source.held = 'weather-live';
    startController();
    await settle();
    scene.setAttribute('data-requested-latitude', '65.25');
    scene.setAttribute('data-requested-longitude', '-14.17');
    await settle();
    expect(source.signals[1]?.aborted).toBe(true);
    source.held = null;
    source.releaseAll();
    await settle();
    expect(sceneData().vegagerdinStationId).toBe('57');
  });

  it('hides the card outside live data, clears its scene attributes, and refreshes on return', async () => {
    startController();
    await settle();
    scene.setAttribute('data-developer-mode', 'mock');
    await settle();
    expect(panel().hidden).toBe(true);
    expect(sceneData().vegagerdinStatus).toBeUndefined();
    source.calls.length = 0;
    scene.setAttribute('data-developer-mode', 'live');
    await settle();
    expect(panel().hidden).toBe(false);
    expect(source.calls[0]).toBe('station-catalog');
  });

  it('fetches again every ten minutes, keeping the shown record through the wait and through a failure', async () => {
    startController();
    await settle();
    source.calls.length = 0;
    source.held = 'weather-live';
    vi.advanceTimersByTime(10 * 60_000);
    await settle();
    expect(source.calls).toEqual(['station-catalog', 'weather-live']);
    expect(panel().dataset.status).toBe('ready');
    expect(sceneData().vegagerdinStatus).toBe('ready');
    source.held = null;
    source.releaseAll();
    await settle();
    source.answers['weather-live'] = json({}, 503);
    vi.advanceTimersByTime(10 * 60_000);
    await settle();
    expect(source.calls.filter((call) => call === 'weather-live')).toHaveLength(2);
    // The kept record stays, as the last known state: the scene reads no road status from it.
    expect(panel().dataset).toMatchObject({ status: 'ready', stationId: '1', live: 'false' });
    expect(panel().querySelector<HTMLElement>('.vegagerdin-message')?.hidden).toBe(true);
    expect(panel().querySelector('.card-last-known')?.textContent).toMatch(/^Síðast þekkt staða \d\d:\d\d · Síðast uppfært rétt í þessu · Ekki í beinni$/);
    expect(sceneData()).toMatchObject({ vegagerdinStatus: 'last-known', vegagerdinRoadStatus: 'unknown' });

    // Past three hours the kept record is not shown: the card says it could not load.
    const key = Object.keys(localStorage).find((name) => name.startsWith('frelka.lastKnown.v1.road-weather.'))!;
    const record = JSON.parse(localStorage.getItem(key)!) as { savedAt: number };
    localStorage.setItem(key, JSON.stringify({ ...record, savedAt: Date.now() - 3 * 3_600_000 - 1_000 }));
    vi.advanceTimersByTime(10 * 60_000);
    await settle();
    expect(sceneData().vegagerdinStatus).toBe('error');
    expect(panel().dataset.status).toBe('error');
    expect(panel().querySelector('.card-last-known')).toBeNull();
  });

  it('shows an error from the feed, redraws quality on the timer without fetching, and releases everything on stop', async () => {
    source.answers['weather-live'] = json({ errors: [{ message: 'PersistedQueryNotFound' }] });
    startController();
    await settle();
    expect(sceneData().vegagerdinStatus).toBe('error');
    expect(panel().querySelector('.vegagerdin-message')?.textContent).toBe('Ekki tókst að sækja Vegaveður: PersistedQueryNotFound');
    const calls = source.calls.length;
    vi.advanceTimersByTime(90_000);
    expect(source.calls.length).toBe(calls);
    controller.stop();
    expect(document.getElementById('vegagerdin-panel')).toBeNull();
    window.dispatchEvent(new CustomEvent(STATION_SELECTION_EVENT));
    scene.setAttribute('data-requested-latitude', '65');
    await settle();
    expect(source.calls.length).toBe(calls);
  });
});
