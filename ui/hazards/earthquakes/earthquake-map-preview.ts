// The full-window earthquake map: one marker per event of the last 24 hours,
// sized and coloured by magnitude, with a popup each. Loaded only when the
// card's map button is first pressed. The map is kept when the surface is
// closed and rebuilt when the language has changed since it was built.
import { localization } from '../../core/i18n/localization';
import type { Language } from '../../core/i18n/types';
import { isAbortError } from '../../core/helpers';
import { createMap, fitToPositions, MapSurface, mapText, unavailableReasonText, type FrelkaMap } from '../../map';
import { EarthquakeMarkers } from './earthquake-markers';
import { buildLegend } from './earthquake-map-legend';
import { takesSingular } from './earthquake-format';
import type { EarthquakeMapView } from './earthquake-map-types';
import type { EarthquakeSnapshot } from './earthquake-types';

export const EARTHQUAKE_MAP_CENTER: readonly [number, number] = [-18.8, 64.9];
export const EARTHQUAKE_MAP_ZOOM = 5.4;
const SINGLE_EVENT_ZOOM = 7;
const FIT = { padding: { top: 110, right: 70, bottom: 90, left: 70 }, maxZoom: 8 } as const;

export class EarthquakeMapPreview implements EarthquakeMapView {
  private surface: MapSurface | null = null;
  private map: FrelkaMap | null = null;
  private markers: EarthquakeMarkers | null = null;
  private language: Language | null = null;
  private snapshot: EarthquakeSnapshot | null = null;
  private building: AbortController | null = null;
  private styleLoaded = false;

  get isOpen(): boolean {
    return this.surface?.isOpen ?? false;
  }

  show(snapshot: EarthquakeSnapshot, opener: HTMLElement | null = null): void {
    this.snapshot = snapshot;
    const language = localization.language;
    if (this.surface && this.language !== language) this.teardown();
    if (!this.surface) {
      this.build(language, opener);
      return;
    }
    this.writeSubtitle();
    this.surface.open(opener ?? document.activeElement);
    if (this.styleLoaded) this.draw();
  }

  hide(): void {
    this.surface?.close();
  }

  destroy(): void {
    this.teardown();
    this.snapshot = null;
  }

  private build(language: Language, opener: HTMLElement | null): void {
    this.language = language;
    const t = (key: string): string => localization.t(key);
    const surface = new MapSurface({
      id: 'frelka-earthquake-map-preview',
      className: 'frelka-earthquake-map-preview',
      label: t('earth.map.aria'),
      title: t('earth.map.title'),
      closeLabel: t('earth.map.close'),
    });
    surface.legend.append(buildLegend(t));
    this.surface = surface;
    this.writeSubtitle();
    surface.open(opener ?? document.activeElement);
    surface.setStatus(mapText(language, 'map.loading'));
    const abort = new AbortController();
    this.building = abort;
    createMap({
      container: surface.canvas,
      language,
      center: EARTHQUAKE_MAP_CENTER,
      zoom: EARTHQUAKE_MAP_ZOOM,
      navigation: { position: 'bottom-right', showPitch: true },
      signal: abort.signal,
    }).then(
      async (map) => {
        if (abort.signal.aborted) {
          map.destroy();
          return;
        }
        this.building = null;
        this.map = map;
        this.markers = new EarthquakeMarkers(map, language, t);
        if (map.fallback) surface.setNote(mapText(language, 'map.offline.note'));
        await map.loaded;
        if (this.map !== map) return;
        this.styleLoaded = true;
        surface.setStatus(null);
        this.draw();
      },
      (error: unknown) => {
        if (abort.signal.aborted || isAbortError(error)) return;
        this.building = null;
        surface.showUnavailable(mapText(language, 'map.unavailable.title'), unavailableReasonText(language, error));
      },
    );
  }

  /** "{n} earthquakes · M ≥ 0.0 · Source: …": what the map draws, in numbers. */
  private writeSubtitle(): void {
    const surface = this.surface;
    if (!surface || !this.snapshot) return;
    const count = this.snapshot.events.length;
    const language = this.language ?? localization.language;
    const events = localization.t(takesSingular(count, language) ? 'earth.map.eventsOne' : 'earth.map.eventsMany', { count });
    surface.setTexts({
      label: localization.t('earth.map.aria'),
      title: localization.t('earth.map.title'),
      subtitle: `${events} · ${localization.t('earth.map.subtitle')}`,
      closeLabel: localization.t('earth.map.close'),
    });
  }

  private draw(): void {
    const map = this.map;
    const snapshot = this.snapshot;
    if (!map || !snapshot || !this.markers) return;
    const surface = this.surface;
    if (surface) delete surface.element.dataset.drawn;
    const drawn = this.markers.draw(snapshot.events);
    if (surface) {
      surface.element.dataset.markerCount = String(drawn.buttons);
      surface.element.dataset.circleCount = String(drawn.circles);
      // Once the circle layer has been rendered too; tests and benchmarks wait for it.
      map.map.once('idle', () => {
        if (this.map === map) surface.element.dataset.drawn = 'true';
      });
    }
    const positions = snapshot.events.map((event) => [event.longitude, event.latitude] as const);
    if (positions.length === 0) map.map.jumpTo({ center: [...EARTHQUAKE_MAP_CENTER] as [number, number], zoom: EARTHQUAKE_MAP_ZOOM });
    else if (positions.length === 1) map.map.jumpTo({ center: [...positions[0]!] as [number, number], zoom: SINGLE_EVENT_ZOOM });
    else fitToPositions(map.map, positions, FIT);
  }

  private teardown(): void {
    this.building?.abort();
    this.building = null;
    this.markers?.clear();
    this.markers = null;
    this.map?.destroy();
    this.map = null;
    this.styleLoaded = false;
    this.surface?.destroy();
    this.surface = null;
    this.language = null;
  }
}

export function createEarthquakeMapPreview(): EarthquakeMapView {
  return new EarthquakeMapPreview();
}
