// Asks the forecast engine for the requested location and shows the answer in
// the forecast panel. Only the newest request may write; older answers are
// aborted and dropped.
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard } from '../../core/card';
import { findLocationById } from '../../core/locations/catalogue';
import type { CatalogueLocation } from '../../core/locations/location';
import { FORECAST_UNIT_SOURCE_EVENT } from './forecast-unit-source';
import { createForecastEngine } from '../providers';
import type { ForecastEngineResult } from '../providers';
import { errorText } from '../../core/helpers';
import { HOUR_MS } from '../../core/time';
import type { Forecast, ProviderOptions } from '../model';
import { ForecastPanel } from './forecast-panel';
import { sharedImoXmlSource } from '../imo';

export const FORECAST_REFRESH_INTERVAL_MS = 600_000;

const OBSERVED_ATTRIBUTES = ['data-requested-location-id', 'data-provider-mode', 'data-developer-mode'];

export interface ForecastSource {
  getForecast(options: ProviderOptions): Promise<ForecastEngineResult>;
}

export interface ForecastControllerOptions {
  engine?: ForecastSource;
  panel?: ForecastPanel;
  findLocation?: (id: string) => CatalogueLocation | null;
  refreshIntervalMs?: number;
  now?: () => number;
}

/** The forecast with the hours before the current one left out. */
export function upcomingForecast(forecast: Forecast, now: number): Forecast {
  return { ...forecast, hourly: forecast.hourly.filter((point) => point.time.getTime() > now - HOUR_MS) };
}

export class ForecastController {
  private readonly engine: ForecastSource;
  private readonly panel: ForecastPanel;
  private readonly findLocation: (id: string) => CatalogueLocation | null;
  private readonly now: () => number;
  private readonly card: CardLifecycle;
  private scene: HTMLElement | null;
  private lastLocationId: string | null = null;
  private lastFailed = false;
  /** The last answer shown, kept so a failed background refresh can leave it standing. */
  private shown: { locationId: string; result: ForecastEngineResult } | null = null;
  private markedRequest = false;

  constructor(scene: HTMLElement | null = null, options: ForecastControllerOptions = {}) {
    this.scene = scene;
    this.engine = options.engine ?? createForecastEngine(sharedImoXmlSource);
    this.panel = options.panel ?? new ForecastPanel(scene?.ownerDocument ?? document);
    this.findLocation = options.findLocation ?? findLocationById;
    this.now = options.now ?? Date.now;
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? FORECAST_REFRESH_INTERVAL_MS,
      onRefresh: () => this.onTick(),
      sceneAttributes: OBSERVED_ATTRIBUTES,
      onSceneChange: () => this.check(),
      onTextsChange: () => this.panel.refresh(),
      // The last live forecast per place stands in, marked as not live, at
      // start and when the live sources fail, ahead of the built-in record.
      lastKnown: {
        source: 'forecast',
        place: () => this.scene?.dataset.requestedLocationId ?? null,
        isGood: (value) => !(value as ForecastEngineResult).usedFallback,
      },
      element: () => this.panel.element,
    });
  }

  get element(): HTMLElement {
    return this.panel.element;
  }

  start(scene?: HTMLElement): void {
    // A second start must not move the controller's writes to another element.
    if (this.card.running) return;
    const target = scene ?? this.scene ?? document.getElementById('scene');
    if (!target) return;
    this.scene = target;
    mountCard(target, this.panel.element);
    // The language may have changed between building the panel and starting it.
    this.panel.refresh();
    this.card.start(target);
    this.check();
  }

  stop(): void {
    if (!this.card.running) return;
    this.card.stop();
    this.panel.element.remove();
  }

  /** A new location (or a retry of a failed one) is fetched; the same location again is not. */
  private check(): void {
    const location = this.requestedLocation();
    if (!location) return;
    if (location.locationId === this.lastLocationId && !this.lastFailed) return;
    void this.load(location, false);
  }

  private onTick(): void {
    const location = this.requestedLocation();
    if (location) void this.load(location, location.locationId === this.shown?.locationId);
  }

  private requestedLocation(): CatalogueLocation | null {
    const scene = this.scene;
    const id = scene?.dataset.requestedLocationId;
    if (dataModeOf(scene) !== 'live' || !id) return null;
    return this.findLocation(id);
  }

  /** `background`: a periodic refresh of the location on show, which keeps its cards meanwhile. */
  private async load(location: CatalogueLocation, background: boolean): Promise<void> {
    this.lastLocationId = location.locationId;
    this.lastFailed = false;
    if (!background) {
      // A place not on show yet gets its kept forecast while the live one loads.
      const cached = this.shown?.locationId === location.locationId ? null : this.card.lastKnown<ForecastEngineResult>();
      if (cached) this.showLastKnown(location, cached);
      else this.panel.setLoading(location.name);
    }
    if (!this.markedRequest) {
      this.markedRequest = true;
      // For start-up measurements: the first request of the dashboard cards.
      performance.mark?.('frelka:forecast-request');
    }
    const outcome = await this.card.request((signal) => this.engine.getForecast({
      latitude: location.latitude,
      longitude: location.longitude,
      locationId: location.locationId,
      name: location.name,
      signal,
    }));
    if (!outcome) return;
    if (outcome.lastKnown && (!outcome.ok || outcome.value.usedFallback)) {
      this.lastFailed = !outcome.ok;
      this.showLastKnown(location, outcome.lastKnown);
      return;
    }
    if (!outcome.ok) {
      this.lastFailed = true;
      if (background && this.shown) {
        // One failed refresh does not wipe a good forecast; the hours that have passed still go.
        this.show(this.shown.result);
        return;
      }
      this.shown = null;
      this.panel.setError(errorText(outcome.error));
      this.scene?.setAttribute('data-forecast-status', 'error');
      this.scene?.setAttribute('data-imo-forecast-health', 'error');
      return;
    }
    this.shown = { locationId: location.locationId, result: outcome.value };
    if (!outcome.value.usedFallback) this.card.showLive();
    this.show(outcome.value);
    this.scene?.setAttribute('data-forecast-last-known', '');
  }

  private showLastKnown(location: CatalogueLocation, known: LastKnown<ForecastEngineResult>): void {
    this.shown = { locationId: location.locationId, result: known.value };
    this.show(known.value);
    this.card.showLastKnown(known);
    this.scene?.setAttribute('data-forecast-last-known', known.savedAt.toISOString());
  }

  private show(result: ForecastEngineResult): void {
    const forecast = upcomingForecast(result.forecast, this.now());
    this.panel.render(
      forecast,
      result.hourlyProviderId,
      result.dailyProviderId,
      result.usedFallback,
      result.imoHealth,
      result.imoResponseTimeMilliseconds,
      result.fallbackReason,
    );
    window.dispatchEvent(new CustomEvent<Forecast>(FORECAST_UNIT_SOURCE_EVENT, { detail: forecast }));
    const scene = this.scene;
    if (!scene) return;
    const station = forecast.sourceStation;
    scene.setAttribute('data-forecast-status', 'ready');
    scene.setAttribute('data-forecast-hourly-provider', result.hourlyProviderId);
    scene.setAttribute('data-forecast-daily-provider', result.dailyProviderId);
    scene.setAttribute('data-forecast-fallback', String(result.usedFallback));
    scene.setAttribute('data-imo-forecast-health', result.imoHealth);
    scene.setAttribute('data-imo-forecast-response-ms',
      result.imoResponseTimeMilliseconds === null ? '' : String(result.imoResponseTimeMilliseconds));
    scene.setAttribute('data-imo-forecast-station-id', station?.id ?? '');
    scene.setAttribute('data-imo-forecast-station-name', station?.name ?? '');
    scene.setAttribute('data-imo-forecast-fallback-reason', result.fallbackReason ?? '');
  }
}
