// The full-window warning map: official polygons coloured by level, upcoming
// ones lighter and dashed, red drawn last; a click lists every warning there.
import type { MapGeoJSONFeature, MapMouseEvent, Popup } from 'maplibre-gl';
import '../../../styles/warning-maps.css';
import type { Language } from '../../../core/i18n/types';
import { createDomPopup, createMap, fitToPositions, loadMapLibrary, MapSurface, mapText, type FrelkaMap } from '../../../map';
import { formatIcelandDayTime } from '../../shared/iceland-dates';
import { styleReady } from '../../shared/style-ready';
import type { ActiveWeatherWarnings } from './active-weather-warnings';
import { buildWarningPopup } from './weather-warning-map-notice';
import { LEGEND_ORDER, WARNING_MAP_TEXTS } from './weather-warning-map-texts';
import {
  countUndrawn, makeWeatherWarningAreaGeoJson, mapColorRank, WARNING_MAP_COLOR_EXPRESSION, WARNING_MAP_COLORS,
  WARNING_MAP_FILL_OPACITY_EXPRESSION,
} from './weather-warning-geometry';

export interface WarningMapShowOptions {
  snapshot: ActiveWeatherWarnings;
  language: Language;
  restoreFocusTo?: HTMLElement | null;
}

const SOURCE = 'weather-warning-official-areas';
const FILL = 'weather-warning-fill';
let openPreview: WeatherWarningMapPreview | null = null;

/** Starts loading the map library; a failure is reported by the map itself when it opens. */
export function preloadMapLibrary(): void {
  loadMapLibrary().catch(() => undefined);
}

export class WeatherWarningMapPreview {
  private surface: MapSurface | null = null;
  private handle: FrelkaMap | null = null;
  private popup: Popup | null = null;
  private readonly abort = new AbortController();

  async show(options: WarningMapShowOptions): Promise<void> {
    const { snapshot, language } = options;
    const texts = WARNING_MAP_TEXTS[language];
    const collection = makeWeatherWarningAreaGeoJson(snapshot.warnings);
    if (collection.features.length === 0) throw new Error(texts.noGeometry);
    openPreview?.destroy();
    openPreview = this;

    const surface = new MapSurface({
      id: 'weather-warning-map', className: 'ofanflod-map-overlay weather-warning-map-overlay', modal: true,
      headingId: 'weather-warning-map-heading', label: texts.heading, title: texts.heading, closeLabel: texts.close,
      subtitle: `${texts.updated}: ${formatIcelandDayTime(snapshot.fetchedAt, language)}`,
      onClose: () => this.destroy(),
    });
    this.surface = surface;
    surface.legend.append(...this.legend(language, countUndrawn(snapshot.warnings)));
    surface.open(options.restoreFocusTo ?? document.activeElement);
    surface.setStatus(texts.loading);
    try {
      this.handle = await createMap({ container: surface.canvas, language, signal: this.abort.signal });
    } catch (error) {
      this.destroy();
      throw error;
    }
    const handle = this.handle;
    if (handle.fallback) surface.setNote(mapText(language, 'map.offline.note'));
    handle.map.on('error', () => {
      if (!surface.status.hidden) surface.setStatus(texts.error);
    });
    void styleReady(handle).then(() => {
      if (openPreview !== this) return;
      try {
        this.draw(collection, snapshot, language);
        surface.setStatus(null);
        // Once everything, the areas included, is on screen (tests and benchmarks wait for it).
        handle.map.once('idle', () => { surface.element.dataset.mapState = 'drawn'; });
      } catch {
        surface.setStatus(texts.error);
      }
    });
  }

  destroy(): void {
    this.abort.abort();
    this.popup?.remove();
    this.popup = null;
    this.handle?.destroy();
    this.handle = null;
    this.surface?.destroy();
    this.surface = null;
    if (openPreview === this) openPreview = null;
  }

  private draw(collection: ReturnType<typeof makeWeatherWarningAreaGeoJson>, snapshot: ActiveWeatherWarnings, language: Language): void {
    const { map, library } = this.handle!;
    const features = [...collection.features].sort((a, b) => mapColorRank(a.properties.warningColor) - mapColorRank(b.properties.warningColor));
    map.addSource(SOURCE, { type: 'geojson', data: { type: 'FeatureCollection', features } });
    const color = WARNING_MAP_COLOR_EXPRESSION as unknown as string;
    map.addLayer({ id: FILL, type: 'fill', source: SOURCE, paint: { 'fill-color': color, 'fill-opacity': WARNING_MAP_FILL_OPACITY_EXPRESSION as unknown as number } });
    map.addLayer({ id: 'weather-warning-current-outline', type: 'line', source: SOURCE, filter: ['==', ['get', 'timing'], 'current'], paint: { 'line-color': color, 'line-width': 3 } });
    map.addLayer({ id: 'weather-warning-upcoming-outline', type: 'line', source: SOURCE, filter: ['==', ['get', 'timing'], 'upcoming'], paint: { 'line-color': color, 'line-width': 2, 'line-dasharray': [2, 2] } });
    fitToPositions(map, features.flatMap((feature) => feature.geometry.coordinates[0]!), { padding: { top: 115, right: 70, bottom: 115, left: 70 }, maxZoom: 8 });
    map.on('click', FILL, (event: MapMouseEvent & { features?: MapGeoJSONFeature[] }) => {
      const indices = new Set<number>();
      for (const feature of event.features ?? []) {
        const index = Number(feature.properties?.warningIndex);
        if (Number.isInteger(index) && index >= 0 && index < snapshot.warnings.length) indices.add(index);
      }
      const warnings = [...indices].map((index) => snapshot.warnings[index]!)
        .sort((a, b) => mapColorRank(b.color) - mapColorRank(a.color));
      if (warnings.length === 0) return;
      this.popup?.remove();
      this.popup = createDomPopup(library, buildWarningPopup(document, warnings, language), { closeButton: true, maxWidth: '360px' })
        .setLngLat(event.lngLat)
        .addTo(map);
    });
    map.on('mouseenter', FILL, () => { map.getCanvas().style.cursor = 'pointer'; });
    map.on('mouseleave', FILL, () => { map.getCanvas().style.cursor = ''; });
  }

  private legend(language: Language, undrawn: number): HTMLElement[] {
    const texts = WARNING_MAP_TEXTS[language];
    const swatches = document.createElement('ul');
    swatches.className = 'weather-warning-map-legend';
    for (const color of LEGEND_ORDER) {
      const item = document.createElement('li');
      item.dataset.level = color;
      const swatch = document.createElement('span');
      swatch.className = 'weather-warning-map-swatch';
      swatch.style.background = WARNING_MAP_COLORS[color];
      swatch.setAttribute('aria-hidden', 'true');
      item.append(swatch, texts[color]);
      swatches.append(item);
    }
    const lines: string[] = [texts.guidance, texts.timingNote, texts.explanatory];
    if (undrawn > 0) lines.push(`${undrawn} ${texts.missing}`);
    return [swatches, ...lines.map((text) => {
      const element = document.createElement('p');
      element.className = 'weather-warning-map-legend-line';
      element.textContent = text;
      return element;
    })];
  }
}
