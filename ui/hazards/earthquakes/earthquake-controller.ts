// Drives the earthquake card: a request when the data mode becomes "live" and
// 30 minutes after each answer, the card and the scene attributes from the
// newest answer only, and the map preview loaded on the first press.
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard, type DataMode } from '../../core/card';
import type { Controller } from '../../core/boot/controller';
import { errorText } from '../../core/helpers';
import { EarthquakePanel } from './earthquake-panel';
import { defaultCountThreshold, EarthquakeProvider } from './earthquake-provider';
import type { EarthquakeMapLoader, EarthquakeMapView } from './earthquake-map-types';
import { EARTHQUAKE_PROVIDER_ID, EARTHQUAKE_REFRESH_MS, type EarthquakeSnapshot } from './earthquake-types';

export interface EarthquakeSource {
  getEarthquakes(now: Date, signal?: AbortSignal): Promise<EarthquakeSnapshot>;
}

export interface EarthquakeControllerOptions {
  provider?: EarthquakeSource;
  panel?: EarthquakePanel;
  loadMap?: EarthquakeMapLoader;
  refreshIntervalMs?: number;
  now?: () => Date;
}

const defaultLoadMap: EarthquakeMapLoader = () => import('./earthquake-map-preview');

export class EarthquakeController implements Controller {
  readonly panel: EarthquakePanel;
  private readonly provider: EarthquakeSource;
  private readonly loadMap: EarthquakeMapLoader;
  private readonly now: () => Date;
  private readonly card: CardLifecycle;
  private mode: DataMode | null = null;
  private snapshot: EarthquakeSnapshot | null = null;
  private map: EarthquakeMapView | null = null;
  private mapLoading = false;

  constructor(
    private readonly initialScene: HTMLElement | null = null,
    options: EarthquakeControllerOptions = {},
  ) {
    this.provider = options.provider ?? new EarthquakeProvider();
    this.panel = options.panel ?? new EarthquakePanel(initialScene?.ownerDocument ?? document, { countThreshold: defaultCountThreshold });
    this.loadMap = options.loadMap ?? defaultLoadMap;
    this.now = options.now ?? (() => new Date());
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? EARTHQUAKE_REFRESH_MS,
      onRefresh: () => void this.refresh(),
      onSceneChange: () => this.checkMode(),
      onTextsChange: () => this.onTextsChange(),
      lastKnown: { source: 'earthquakes' },
      element: () => this.panel.element,
    });
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? this.initialScene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.panel.element);
    this.panel.refresh();
    this.card.listen(this.panel.mapButton, 'click', () => void this.openMap());
    this.checkMode();
  }

  stop(): void {
    if (!this.card.running) return;
    this.card.stop();
    this.mode = null;
    this.snapshot = null;
    this.map?.destroy();
    this.map = null;
    this.panel.element.remove();
  }

  /** A request on every change of the data mode to "live" (and at start in "live"). */
  private checkMode(): void {
    const mode = dataModeOf(this.card.scene);
    const becameLive = mode === 'live' && this.mode !== 'live';
    this.mode = mode;
    if (becameLive) void this.refresh();
  }

  private async refresh(): Promise<void> {
    const scene = this.card.scene;
    if (!scene || dataModeOf(scene) !== 'live') return;
    // Nothing on show yet: the kept answer, if any, while the live one loads.
    const kept = this.snapshot ? null : this.card.lastKnown<EarthquakeSnapshot>();
    if (kept) this.showLastKnown(scene, kept);
    else {
      this.panel.setLoading();
      scene.setAttribute('data-earthquakes-status', 'loading');
    }
    const answer = await this.card.request((signal) => this.provider.getEarthquakes(this.now(), signal));
    if (!answer) return;
    if (answer.ok) {
      this.show(scene, answer.value);
      this.card.showLive();
    } else if (answer.lastKnown) {
      this.showLastKnown(scene, answer.lastKnown);
    } else {
      this.snapshot = null;
      this.panel.setError(answer.error);
      this.publishError(scene);
    }
  }

  private show(scene: HTMLElement, snapshot: EarthquakeSnapshot): void {
    this.snapshot = snapshot;
    this.panel.render(snapshot);
    this.publish(scene, snapshot);
    // An open map follows the newest answer.
    if (this.map?.isOpen) this.map.show(snapshot);
  }

  private showLastKnown(scene: HTMLElement, known: LastKnown<EarthquakeSnapshot>): void {
    this.show(scene, known.value);
    this.card.showLastKnown(known);
    scene.setAttribute('data-earthquakes-status', 'last-known');
  }

  private publish(scene: HTMLElement, snapshot: EarthquakeSnapshot): void {
    scene.setAttribute('data-earthquakes-status', 'ready');
    scene.setAttribute('data-earthquakes-provider', snapshot.providerId);
    scene.setAttribute('data-earthquakes-count', String(snapshot.count));
    scene.setAttribute('data-earthquakes-level', snapshot.level);
    scene.setAttribute('data-earthquakes-largest', snapshot.largestMagnitude === null ? '' : String(snapshot.largestMagnitude));
  }

  private publishError(scene: HTMLElement): void {
    scene.setAttribute('data-earthquakes-status', 'error');
    scene.setAttribute('data-earthquakes-provider', EARTHQUAKE_PROVIDER_ID);
    // The last count and level are no longer current; readers must not take them as such.
    scene.setAttribute('data-earthquakes-count', '');
    scene.setAttribute('data-earthquakes-level', 'unknown');
    scene.setAttribute('data-earthquakes-largest', '');
  }

  private onTextsChange(): void {
    this.panel.refresh();
    // The map is built in one language; an open one is rebuilt in the new one.
    if (this.map?.isOpen && this.snapshot) this.map.show(this.snapshot);
  }

  private async openMap(): Promise<void> {
    if (!this.snapshot || this.mapLoading) return;
    if (this.map) {
      this.map.show(this.snapshot, this.panel.mapButton);
      return;
    }
    this.mapLoading = true;
    try {
      const module = await this.loadMap();
      if (!this.card.running || !this.snapshot || this.map) return;
      this.map = module.createEarthquakeMapPreview();
      this.map.show(this.snapshot, this.panel.mapButton);
    } catch (error) {
      console.info('[Earthquakes] map preview could not be loaded:', errorText(error));
    } finally {
      this.mapLoading = false;
    }
  }
}
