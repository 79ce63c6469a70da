// Runs the road-weather card: resolves the station for the scene's location
// (or the user's choice), fetches its live record and the official status of
// its road section, and publishes the outcome on the scene element.

import type { Controller } from '../../core/boot';
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, DEVELOPER_MODE_ATTRIBUTE, mountCard } from '../../core/card';
import { errorText, isAbortError } from '../../core/helpers';
import { MINUTE_MS, SECOND_MS } from '../../core/time';
import { DeveloperStationPicker } from './developer-station-picker';
import { VEGAGERDIN_DISTANCE_SOURCE_EVENT } from './road-distance-units';
import { matchStationToSegment } from './road-match';
import type { RoadStatusSegment } from './road-status-segment';
import { RoadStatusProvider } from './road-status-provider';
import { RoadWeatherPanel } from './road-weather-panel';
import { RoadWeatherProvider } from './road-weather-provider';
import { RoadWeatherRuntime, type KeyValueStore, type RoadWeatherRefresh } from './road-weather-runtime';
import { requestedOrigin, STATION_SELECTION_EVENT, VEGAGERDIN_UNIT_SOURCE_EVENT } from './road-weather-scene';
import type { Origin } from './types';

export const QUALITY_REDRAW_INTERVAL_MS = 30 * SECOND_MS;
/** A card left open fetches the live record again, so it does not sit showing an hour-old measurement. */
export const DATA_REFRESH_INTERVAL_MS = 10 * MINUTE_MS;

const SCENE_ATTRIBUTES = [DEVELOPER_MODE_ATTRIBUTE, 'data-requested-latitude', 'data-requested-longitude'];
const PUBLISHED = ['data-vegagerdin-status', 'data-vegagerdin-station-id', 'data-vegagerdin-station-name', 'data-vegagerdin-road-status'];

export interface RoadWeatherControllerOptions {
  runtime?: RoadWeatherRuntime;
  roadStatus?: RoadStatusProvider;
  panel?: RoadWeatherPanel;
  clock?: () => Date;
  /** Builds with developer tools also carry the picker in the developer weather panel. */
  developerTools?: boolean;
}

function browserStore(): KeyValueStore | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

interface Loaded {
  refresh: RoadWeatherRefresh;
  segment: RoadStatusSegment | null;
}

export class RoadWeatherController implements Controller {
  private readonly runtime: RoadWeatherRuntime;
  private readonly roadStatus: RoadStatusProvider;
  private readonly panel: RoadWeatherPanel;
  private readonly picker: DeveloperStationPicker | null;
  private qualityTimer: ReturnType<typeof setInterval> | null = null;
  private readonly card = new CardLifecycle({
    refreshIntervalMs: DATA_REFRESH_INTERVAL_MS,
    onRefresh: () => void this.refresh(true),
    onSceneChange: () => void this.refresh(),
    sceneAttributes: SCENE_ATTRIBUTES,
    onTextsChange: () => this.panel.redraw(),
    // The last answer per station choice and place stands in as the last known
    // state (3 h at most): road status is safety information.
    lastKnown: {
      source: 'road-weather',
      place: () => this.place(),
      isGood: (value) => (value as Loaded).refresh.resolution.station !== null,
    },
    element: () => this.panel.element,
  });

  constructor(options: RoadWeatherControllerOptions = {}) {
    const clock = options.clock ?? (() => new Date());
    const provider = new RoadWeatherProvider({ clock });
    this.runtime = options.runtime ?? new RoadWeatherRuntime(browserStore(), provider);
    this.roadStatus = options.roadStatus ?? new RoadStatusProvider();
    this.panel = options.panel ?? new RoadWeatherPanel((id) => this.choose(id), { clock, policy: this.runtime.provider.policy });
    this.picker = options.developerTools ? new DeveloperStationPicker() : null;
  }

  get element(): HTMLElement {
    return this.panel.element;
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.panel.element);
    const redraw = (): void => this.panel.refreshQuality();
    this.card.listen(document, 'visibilitychange', () => {
      if (document.visibilityState === 'visible') redraw();
    });
    this.card.listen(window, 'pageshow', redraw);
    this.card.listen(window, 'focus', redraw);
    this.card.listen(window, STATION_SELECTION_EVENT, () => void this.refresh());
    // Redraws from what is shown, never fetches: a measurement turns stale as it ages.
    this.qualityTimer = setInterval(redraw, QUALITY_REDRAW_INTERVAL_MS);
    void this.refresh();
    this.picker?.start(target);
  }

  stop(): void {
    this.picker?.stop();
    if (this.qualityTimer !== null) clearInterval(this.qualityTimer);
    this.qualityTimer = null;
    this.card.stop();
    this.panel.element.remove();
  }

  private choose(stationId: string | null): void {
    if (stationId === null) this.runtime.setAutomaticSelection();
    else this.runtime.setManualStation(stationId);
    window.dispatchEvent(new CustomEvent(STATION_SELECTION_EVENT));
  }

  /** `background`: the periodic refresh, which keeps the card as it is until the answer and through a failure. */
  private async refresh(background = false): Promise<void> {
    const scene = this.card.scene;
    if (!scene) return;
    if (dataModeOf(scene) !== 'live') {
      this.card.cancel();
      this.panel.hide();
      for (const name of PUBLISHED) scene.removeAttribute(name);
      return;
    }
    const shown = this.panel.status === 'ready' || this.panel.status === 'partial';
    if (!background || !shown) {
      const kept = this.card.lastKnown<Loaded>();
      if (kept) this.showLastKnown(scene, kept);
      else {
        this.panel.setLoading();
        scene.setAttribute('data-vegagerdin-status', 'loading');
      }
    }
    const origin = requestedOrigin(scene);
    const answer = await this.card.request((signal) => this.load(origin, signal));
    if (!answer) return;
    if (!answer.ok) {
      // A failed refresh leaves the card on the kept answer, marked; past its
      // limit nothing stands: an old road status misleads.
      if (answer.lastKnown) this.showLastKnown(scene, answer.lastKnown);
      else {
        this.panel.setError(errorText(answer.error));
        scene.setAttribute('data-vegagerdin-status', 'error');
      }
      return;
    }
    this.card.showLive();
    this.show(scene, answer.value);
  }

  private show(scene: HTMLElement, { refresh, segment }: Loaded): void {
    const { selection, stations, resolution, observation } = refresh;
    this.panel.setStationOptions(stations, selection.mode, selection.manualStationId);
    const station = resolution.station;
    if (!station) {
      this.panel.setEmpty(resolution.source === 'manual-missing' ? 'manual-missing' : 'no-station');
      this.publish(scene, 'empty', null, null, 'unknown');
      return;
    }
    this.panel.render(station, observation, resolution.source, resolution.distanceKm, segment);
    window.dispatchEvent(new CustomEvent(VEGAGERDIN_UNIT_SOURCE_EVENT, { detail: observation }));
    window.dispatchEvent(new CustomEvent(VEGAGERDIN_DISTANCE_SOURCE_EVENT, { detail: { source: resolution.source, distanceKm: resolution.distanceKm } }));
    // The scene says what the card says: "partial" for a station without usable measurements.
    this.publish(scene, this.panel.status, station.id, station.name, segment?.level ?? 'unknown');
  }

  /** The kept answer on the card, marked with its time; the scene reads no road status from it. */
  private showLastKnown(scene: HTMLElement, known: LastKnown<Loaded>): void {
    this.show(scene, known.value);
    this.card.showLastKnown(known);
    scene.setAttribute('data-vegagerdin-status', 'last-known');
    scene.setAttribute('data-vegagerdin-road-status', 'unknown');
  }

  /** One kept answer per station choice: the chosen station, or the place it was chosen for. */
  private place(): string | null {
    const scene = this.card.scene;
    const selection = this.runtime.getSelection();
    if (selection.mode === 'manual') return `station-${selection.manualStationId ?? 'none'}`;
    const origin = scene ? requestedOrigin(scene) : null;
    return origin ? `${origin.latitude.toFixed(3)},${origin.longitude.toFixed(3)}` : null;
  }

  private async load(origin: Origin | null, signal: AbortSignal): Promise<Loaded> {
    const refresh = await this.runtime.refresh(origin, signal);
    const station = refresh.resolution.station;
    if (!station) return { refresh, segment: null };
    try {
      const segments = await this.roadStatus.getForStation(station, signal);
      return { refresh, segment: matchStationToSegment(station, segments).segment };
    } catch (error) {
      // The road status is a supplement: without it the card says the status is unknown.
      if (isAbortError(error)) throw error;
      return { refresh, segment: null };
    }
  }

  private publish(scene: HTMLElement, status: string, id: string | null, name: string | null, roadStatus: string): void {
    scene.setAttribute('data-vegagerdin-status', status);
    if (id === null) scene.removeAttribute('data-vegagerdin-station-id');
    else scene.setAttribute('data-vegagerdin-station-id', id);
    if (name === null) scene.removeAttribute('data-vegagerdin-station-name');
    else scene.setAttribute('data-vegagerdin-station-name', name);
    scene.setAttribute('data-vegagerdin-road-status', roadStatus);
  }
}
