// The map of one landslide or avalanche notice: its official polygons coloured
// by the notice's colour, whatever case the feed writes it in.
import '../../styles/warning-maps.css';
import type { Language } from '../../core/i18n/types';
import { createMap, fitToPositions, MapSurface, mapText, type FrelkaMap } from '../../map';
import { styleReady } from '../shared/style-ready';
import { OFANFLOD_MAP_TEXTS } from './ofanflod-texts';
import type { OfanflodMap } from './ofanflod-panel';
import type { OfanflodEntry } from './ofanflod-types';
import { OFANFLOD_COLOR_EXPRESSION, ofanflodRings } from './ofanflod-map-areas';

const SOURCE = 'ofanflod-official-areas';
let openPreview: OfanflodMapPreview | null = null;

export class OfanflodMapPreview implements OfanflodMap {
  private surface: MapSurface | null = null;
  private handle: FrelkaMap | null = null;
  private readonly abort = new AbortController();

  async show(options: { item: OfanflodEntry; language: Language; demo: boolean }): Promise<void> {
    const { item, language, demo } = options;
    const texts = OFANFLOD_MAP_TEXTS[language];
    openPreview?.destroy();
    const rings = ofanflodRings(item);
    if (rings.length === 0) throw new Error('Official area geometry unavailable.');
    openPreview = this;
    const warningColor = item.notice.color ?? 'Unknown';
    const area = language === 'en' ? item.notice.areas.en ?? item.notice.areas.is : item.notice.areas.is ?? item.notice.areas.en;
    const surface = new MapSurface({
      id: 'ofanflod-map', className: 'ofanflod-map-overlay', modal: true, headingId: 'ofanflod-map-heading',
      label: texts.heading, title: texts.heading, subtitle: area?.name ?? '—',
      closeLabel: texts.close, onClose: () => this.destroy(),
    });
    this.surface = surface;
    const legend: HTMLElement[] = [];
    if (demo) legend.push(this.legendLine(texts.demo, 'ofanflod-map-demo'));
    legend.push(this.legendLine(texts.explanatory, 'ofanflod-map-explanatory'));
    surface.legend.append(...legend);
    surface.open(document.activeElement);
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
        const { map } = handle;
        map.addSource(SOURCE, {
          type: 'geojson',
          data: {
            type: 'FeatureCollection',
            features: rings.map((ring) => ({ type: 'Feature', geometry: { type: 'Polygon', coordinates: [ring] }, properties: { warningColor } })),
          },
        });
        const color = OFANFLOD_COLOR_EXPRESSION as unknown as string;
        map.addLayer({ id: 'ofanflod-fill', type: 'fill', source: SOURCE, paint: { 'fill-color': color, 'fill-opacity': 0.3 } });
        map.addLayer({ id: 'ofanflod-outline', type: 'line', source: SOURCE, paint: { 'line-color': color, 'line-width': 3 } });
        fitToPositions(map, rings.flat(), { padding: { top: 120, right: 70, bottom: 120, left: 70 }, maxZoom: 8 });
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
    this.handle?.destroy();
    this.handle = null;
    this.surface?.destroy();
    this.surface = null;
    if (openPreview === this) openPreview = null;
  }

  private legendLine(text: string, className: string): HTMLElement {
    const line = document.createElement('p');
    line.className = className;
    line.textContent = text;
    return line;
  }
}
