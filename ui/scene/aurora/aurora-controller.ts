// Asks for tonight's outlook at the requested location, shows it in the card
// and publishes it on the scene element, where the aurora visual reads it.
// The newest refresh wins; a failed live outlook becomes the fallback's
// "unavailable", never an invented score.
import type { Controller } from '../../core/boot';
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard } from '../../core/card';
import { errorText, isAbortError, withTimeout } from '../../core/helpers';
import { findLocationById } from '../../core/locations/catalogue';
import type { CatalogueLocation } from '../../core/locations/location';
import { selectTransportMode } from '../../core/transport';
import { MINUTE_MS } from '../../core/time';
import { AuroraFallbackProvider } from './aurora-fallback-provider';
import { AuroraLiveProvider } from './aurora-live-provider';
import { AuroraPanel } from './aurora-panel';
import type { AuroraProvider, AuroraSnapshot } from './aurora-types';

export const AURORA_REFRESH_INTERVAL_MS = 10 * MINUTE_MS;
/** The native command's own limit; the proxy and direct paths get the same. */
export const AURORA_REQUEST_TIMEOUT_MS = 12_000;

const WATCHED = ['data-developer-mode', 'data-provider-mode', 'data-requested-location-id'];

export interface AuroraControllerOptions {
  live?: AuroraProvider;
  fallback?: AuroraProvider;
  panel?: AuroraPanel;
  findLocation?: (id: string) => CatalogueLocation | null;
  refreshIntervalMs?: number;
}

interface Outcome {
  snapshot: AuroraSnapshot;
  usedFallback: boolean;
  liveError: string | null;
}

export class AuroraController implements Controller {
  private readonly live: AuroraProvider;
  private readonly fallback: AuroraProvider;
  private readonly panel: AuroraPanel;
  private readonly findLocation: (id: string) => CatalogueLocation | null;
  private readonly card: CardLifecycle;
  private lastLocationId: string | null = null;
  private shownLocationId: string | null = null;

  constructor(options: AuroraControllerOptions = {}) {
    this.live = options.live ?? new AuroraLiveProvider();
    this.fallback = options.fallback ?? new AuroraFallbackProvider();
    this.panel = options.panel ?? new AuroraPanel(document);
    this.findLocation = options.findLocation ?? findLocationById;
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? AURORA_REFRESH_INTERVAL_MS,
      onRefresh: () => void this.refresh(true),
      onSceneChange: () => void this.refresh(false),
      sceneAttributes: WATCHED,
      onTextsChange: () => this.panel.refresh(),
      // Tonight's last live outlook per place stands in ahead of the fallback's "unavailable".
      lastKnown: {
        source: 'aurora',
        place: () => this.card.scene?.getAttribute('data-requested-location-id') ?? null,
        isGood: (value) => !(value as Outcome).usedFallback,
      },
      element: () => this.panel.element,
    });
  }

  get element(): HTMLElement {
    return this.panel.element;
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.panel.element);
    // The language may have changed between building the card and starting it.
    this.panel.refresh();
    void this.refresh(true);
  }

  stop(): void {
    this.card.stop();
    this.lastLocationId = null;
    this.shownLocationId = null;
    this.panel.element.remove();
  }

  private async refresh(force: boolean): Promise<void> {
    const scene = this.card.scene;
    if (!scene || dataModeOf(scene) !== 'live') return;
    const id = scene.getAttribute('data-requested-location-id');
    if (!id || (!force && id === this.lastLocationId)) return;
    const location = this.findLocation(id);
    if (!location) return;
    this.lastLocationId = id;
    scene.setAttribute('data-aurora-transport', selectTransportMode());
    scene.setAttribute('data-aurora-last-error', 'none');
    const kept = this.shownLocationId === id ? null : this.card.lastKnown<Outcome>();
    if (kept) this.showLastKnown(scene, location, kept);
    else if (this.shownLocationId !== id) this.panel.setLoading();

    const answer = await this.card.request((signal) => this.outlook(location, signal));
    if (!answer) return;
    if (answer.lastKnown) {
      if (!answer.ok) scene.setAttribute('data-aurora-last-error', errorText(answer.error));
      else if (answer.value.liveError !== null) scene.setAttribute('data-aurora-last-error', answer.value.liveError);
      this.showLastKnown(scene, location, answer.lastKnown);
      return;
    }
    if (!answer.ok) {
      this.shownLocationId = null;
      const message = errorText(answer.error);
      this.panel.setError(message);
      scene.setAttribute('data-aurora-status', 'error');
      scene.setAttribute('data-aurora-last-error', message);
      return;
    }
    const { snapshot, usedFallback, liveError } = answer.value;
    if (liveError !== null) scene.setAttribute('data-aurora-last-error', liveError);
    if (!usedFallback) this.card.showLive();
    this.show(scene, location, snapshot, usedFallback);
  }

  private showLastKnown(scene: HTMLElement, location: CatalogueLocation, known: LastKnown<Outcome>): void {
    this.show(scene, location, known.value.snapshot, false);
    this.card.showLastKnown(known);
    scene.setAttribute('data-aurora-status', 'last-known');
  }

  private show(scene: HTMLElement, location: CatalogueLocation, snapshot: AuroraSnapshot, usedFallback: boolean): void {
    this.shownLocationId = location.locationId;
    this.panel.render(snapshot, usedFallback);
    scene.setAttribute('data-aurora-status', 'ready');
    scene.setAttribute('data-aurora-provider', snapshot.providerId);
    scene.setAttribute('data-aurora-fallback', String(usedFallback));
    // No outlook, no score: the ribbons must not light up on a made-up value.
    if (snapshot.score === null) scene.removeAttribute('data-aurora-score');
    else scene.setAttribute('data-aurora-score', String(Math.round(snapshot.score)));
    scene.setAttribute('data-aurora-location-id', location.locationId);
  }

  private async outlook(location: CatalogueLocation, signal: AbortSignal): Promise<Outcome> {
    const context = {
      latitude: location.latitude,
      longitude: location.longitude,
      locationId: location.locationId,
      locationName: location.name,
    };
    try {
      const snapshot = await withTimeout(
        (limited) => this.live.getAurora(context, limited),
        'Aurora request timed out after 12 seconds.',
        signal,
        AURORA_REQUEST_TIMEOUT_MS,
      );
      return { snapshot, usedFallback: false, liveError: null };
    } catch (error) {
      if (isAbortError(error) || signal.aborted) throw error;
      return { snapshot: await this.fallback.getAurora(context, signal), usedFallback: true, liveError: errorText(error) };
    }
  }
}
