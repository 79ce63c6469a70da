// Asks the forecast engine for the requested location and shows the answer in
// the forecast panel. Only the newest request may write; older answers are
// aborted and dropped.
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n/types';
import { findLocationById } from '../../core/locations/catalogue';
import type { CatalogueLocation } from '../../core/locations/location';
import { FORECAST_UNIT_SOURCE_EVENT } from '../../core/units/unit-source-events';
import { UNITS_CHANGE_EVENT } from '../../core/units/unit-types';
import { createForecastEngine } from '../create-forecast-engine';
import type { ForecastEngineResult } from '../forecast-engine';
import { errorText, isAbortError } from '../../core/helpers';
import { HOUR_MS } from '../../core/time';
import type { Forecast, ProviderOptions } from '../types';
import { ForecastPanel } from './forecast-panel';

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
  private readonly refreshIntervalMs: number;
  private readonly now: () => number;
  private scene: HTMLElement | null;
  private observer: MutationObserver | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private inFlight: AbortController | null = null;
  private activeRequest = 0;
  private lastLocationId: string | null = null;
  private lastFailed = false;
  /** The last answer shown, kept so a failed background refresh can leave it standing. */
  private shown: { locationId: string; result: ForecastEngineResult } | null = null;
  private started = false;
  private markedRequest = false;

  constructor(scene: HTMLElement | null = null, options: ForecastControllerOptions = {}) {
    this.scene = scene;
    this.engine = options.engine ?? createForecastEngine();
    this.panel = options.panel ?? new ForecastPanel(scene?.ownerDocument ?? document);
    this.findLocation = options.findLocation ?? findLocationById;
    this.refreshIntervalMs = options.refreshIntervalMs ?? FORECAST_REFRESH_INTERVAL_MS;
    this.now = options.now ?? Date.now;
  }

  get element(): HTMLElement {
    return this.panel.element;
  }

  start(scene?: HTMLElement): void {
    // A second start must not move the controller's writes to another element.
    if (this.started) return;
    this.scene = scene ?? this.scene ?? document.getElementById('scene');
    const target = this.scene;
    if (!target) return;
    this.started = true;
    (target.querySelector('.scene-content') ?? target).append(this.panel.element);
    // The language may have changed between building the panel and starting it.
    this.panel.refresh();
    this.observer = new MutationObserver(() => this.check());
    this.observer.observe(target, { attributes: true, attributeFilter: OBSERVED_ATTRIBUTES });
    window.addEventListener(LANGUAGE_CHANGE_EVENT, this.onTextsChange);
    window.addEventListener(UNITS_CHANGE_EVENT, this.onTextsChange);
    this.timer = setInterval(this.onTick, this.refreshIntervalMs);
    this.check();
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    this.observer?.disconnect();
    this.observer = null;
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    window.removeEventListener(LANGUAGE_CHANGE_EVENT, this.onTextsChange);
    window.removeEventListener(UNITS_CHANGE_EVENT, this.onTextsChange);
    this.activeRequest += 1;
    this.inFlight?.abort();
    this.inFlight = null;
    this.panel.element.remove();
  }

  /** A new location (or a retry of a failed one) is fetched; the same location again is not. */
  private check(): void {
    const location = this.requestedLocation();
    if (!location) return;
    if (location.locationId === this.lastLocationId && !this.lastFailed) return;
    void this.load(location, false);
  }

  private readonly onTick = (): void => {
    if (!this.started) return;
    const location = this.requestedLocation();
    if (location) void this.load(location, location.locationId === this.shown?.locationId);
  };

  private readonly onTextsChange = (): void => {
    this.panel.refresh();
  };

  private requestedLocation(): CatalogueLocation | null {
    const data = this.scene?.dataset;
    if (!data || data.developerMode !== 'live' || !data.requestedLocationId) return null;
    return this.findLocation(data.requestedLocationId);
  }

  /** `background`: a periodic refresh of the location on show, which keeps its cards meanwhile. */
  private async load(location: CatalogueLocation, background: boolean): Promise<void> {
    this.lastLocationId = location.locationId;
    this.lastFailed = false;
    const request = ++this.activeRequest;
    this.inFlight?.abort();
    const abort = new AbortController();
    this.inFlight = abort;
    if (!background) this.panel.setLoading(location.name);
    if (!this.markedRequest) {
      this.markedRequest = true;
      // For start-up measurements: the first request of the dashboard cards.
      performance.mark?.('frelka:forecast-request');
    }

    let result: ForecastEngineResult;
    try {
      result = await this.engine.getForecast({
        latitude: location.latitude,
        longitude: location.longitude,
        locationId: location.locationId,
        name: location.name,
        signal: abort.signal,
      });
    } catch (error) {
      if (request !== this.activeRequest || isAbortError(error)) return;
      this.inFlight = null;
      this.lastFailed = true;
      if (background && this.shown) {
        // One failed refresh does not wipe a good forecast; the hours that have passed still go.
        this.show(this.shown.result);
        return;
      }
      this.shown = null;
      this.panel.setError(errorText(error));
      this.scene?.setAttribute('data-forecast-status', 'error');
      this.scene?.setAttribute('data-imo-forecast-health', 'error');
      return;
    }
    if (request !== this.activeRequest) return;
    this.inFlight = null;
    this.shown = { locationId: location.locationId, result };
    this.show(result);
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
