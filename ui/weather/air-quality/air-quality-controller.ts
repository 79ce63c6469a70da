// Loads the air quality of the requested place: the Environment Agency's
// nearest station, then the Open-Meteo model. When both fail the card says
// the air quality is unknown rather than showing a built-in record as if it
// were the air at the place.
import type { Controller } from '../../core/boot';
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard } from '../../core/card';
import { errorText } from '../../core/helpers';
import { failureText, localization } from '../../core/i18n';
import { findLocationById } from '../../core/locations';
import type { AirQualityLocation, AirQualitySnapshot } from './air-quality-model';
import { AirQualityPanel } from './air-quality-panel';
import { OpenMeteoAirQualityProvider } from './open-meteo-air-quality-provider';
import { UstAirQualityProvider } from './ust-air-quality-provider';

export interface AirQualitySource {
  getAirQuality(location: AirQualityLocation, signal?: AbortSignal): Promise<AirQualitySnapshot>;
}

type Outcome = { snapshot: AirQualitySnapshot; usedFallback: boolean } | { snapshot: null; usedFallback: true };
type Measured = Extract<Outcome, { snapshot: AirQualitySnapshot }>;

export class AirQualityController implements Controller {
  private readonly view: AirQualityPanel;
  private loadedId: string | null = null;
  private readonly card: CardLifecycle = new CardLifecycle({
    onSceneChange: () => void this.check(),
    sceneAttributes: ['data-developer-mode', 'data-requested-location-id'],
    onTextsChange: () => this.view.refresh(),
    // No timer; back online it asks again.
    onRefresh: () => {
      this.loadedId = null;
      void this.check();
    },
    // The last measured air per place stands in when neither source answers (6 h at most).
    lastKnown: {
      source: 'air-quality',
      place: () => this.card.scene?.dataset.requestedLocationId ?? null,
      isGood: (value) => (value as Outcome).snapshot !== null,
    },
    element: () => this.view.element,
  });

  constructor(
    private readonly primary: AirQualitySource = new UstAirQualityProvider(),
    private readonly fallback: AirQualitySource = new OpenMeteoAirQualityProvider(),
    doc: Document = document,
  ) {
    this.view = new AirQualityPanel(doc);
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    target.dataset.airQualityProviderChain = 'ust>open-meteo>deterministic';
    mountCard(target, this.view.element);
    void this.check();
  }

  stop(): void {
    this.card.stop();
    this.loadedId = null;
    this.view.element.remove();
  }

  private async check(): Promise<void> {
    const scene = this.card.scene;
    if (!scene || dataModeOf(scene) !== 'live') return;
    const id = scene.dataset.requestedLocationId;
    if (!id || id === this.loadedId) return;
    const place = findLocationById(id);
    if (!place) return;
    this.loadedId = id;
    const location: AirQualityLocation = { latitude: place.latitude, longitude: place.longitude, locationId: place.locationId, locationName: place.name };
    const kept = this.card.lastKnown<Outcome>();
    if (kept?.value.snapshot) this.showLastKnown(scene, place.locationId, kept as LastKnown<Measured>);
    else this.view.setLoading(place.name);
    scene.dataset.airQualityPrimaryAttempted = 'true';
    scene.dataset.airQualityPrimaryError = '';
    const answer = await this.card.request((signal) => this.fetch(location, signal, scene));
    if (!answer) return;
    if (answer.lastKnown?.value.snapshot) {
      if (!answer.ok) this.loadedId = null;
      this.showLastKnown(scene, place.locationId, answer.lastKnown as LastKnown<Measured>);
      return;
    }
    if (!answer.ok) {
      this.loadedId = null;
      this.view.setError(failureText(answer.error, (key) => localization.t(key)));
      scene.dataset.airQualityStatus = 'error';
      return;
    }
    const { snapshot, usedFallback } = answer.value;
    Object.assign(scene.dataset, { airQualityFallback: String(usedFallback), airQualityLocationId: place.locationId });
    if (!snapshot) {
      this.view.setUnavailable(place.name);
      Object.assign(scene.dataset, { airQualityStatus: 'unavailable', airQualityProvider: 'air-quality-deterministic', airQualityStationId: '', airQualityStationName: '', airQualityAqi: '' });
      return;
    }
    this.card.showLive();
    this.show(scene, snapshot, usedFallback);
  }

  private showLastKnown(scene: HTMLElement, locationId: string, known: LastKnown<Measured>): void {
    this.show(scene, known.value.snapshot, known.value.usedFallback);
    this.card.showLastKnown(known);
    Object.assign(scene.dataset, { airQualityStatus: 'last-known', airQualityFallback: String(known.value.usedFallback), airQualityLocationId: locationId });
  }

  private show(scene: HTMLElement, snapshot: AirQualitySnapshot, usedFallback: boolean): void {
    this.view.render(snapshot, usedFallback);
    Object.assign(scene.dataset, {
      airQualityStatus: 'ready',
      airQualityProvider: snapshot.providerId,
      airQualityStationId: snapshot.stationId ?? '',
      airQualityStationName: snapshot.stationName ?? '',
      airQualityAqi: snapshot.europeanAqi === null ? '' : String(Math.round(snapshot.europeanAqi)),
    });
  }

  private async fetch(location: AirQualityLocation, signal: AbortSignal, scene: HTMLElement): Promise<Outcome> {
    try {
      return { snapshot: await this.primary.getAirQuality(location, signal), usedFallback: false };
    } catch (error) {
      if (signal.aborted) throw error;
      scene.dataset.airQualityPrimaryError = errorText(error);
    }
    try {
      return { snapshot: await this.fallback.getAirQuality(location, signal), usedFallback: true };
    } catch (error) {
      if (signal.aborted) throw error;
      return { snapshot: null, usedFallback: true };
    }
  }
}

