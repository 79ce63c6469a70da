// Loads the air quality of the requested place: the Environment Agency's
// nearest station, then the Open-Meteo model. When both fail the card says
// the air quality is unknown rather than showing a built-in record as if it
// were the air at the place.
import type { Controller } from '../../core/boot';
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

export class AirQualityController implements Controller {
  private readonly view: AirQualityPanel;
  private loadedId: string | null = null;
  private readonly card = new CardLifecycle({
    onSceneChange: () => void this.check(),
    sceneAttributes: ['data-developer-mode', 'data-requested-location-id'],
    onTextsChange: () => this.view.refresh(),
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
    this.view.setLoading(place.name);
    scene.dataset.airQualityPrimaryAttempted = 'true';
    scene.dataset.airQualityPrimaryError = '';
    const answer = await this.card.request((signal) => this.fetch(location, signal, scene));
    if (!answer) return;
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

