// The map's earthquakes, sized and coloured by magnitude, the largest ringed.
// The largest events are round, focusable buttons; the rest of a busy day is
// one GeoJSON circle layer with the same sizes and colours (thousands of DOM
// markers cannot follow a pan: a swarm day of 3,000 drew 2–3 frames a
// second). Every event opens the same popup, built from text nodes.
import type { GeoJSONSource, MapLayerMouseEvent, Marker, Popup } from 'maplibre-gl';
import type { Language } from '../../core/i18n/types';
import { createDomPopup, popupContent, type FrelkaMap } from '../../map';
import { magnitudeText, markerDiameter } from './earthquake-format';
import { largestEvent, popupLines, type Translate } from './earthquake-popup';
import { magnitudeColour, type EarthquakeEvent } from './earthquake-types';

/** How many of the largest events are buttons of their own. */
export const MARKER_BUTTON_LIMIT = 60;

const SOURCE_ID = 'frelka-earthquakes';
const LAYER_ID = 'frelka-earthquake-circles';

export interface DrawnEarthquakes {
  buttons: number;
  circles: number;
}

export class EarthquakeMarkers {
  private markers: Marker[] = [];
  private circleEvents: EarthquakeEvent[] = [];
  private popup: Popup | null = null;
  private layerReady = false;

  constructor(
    private readonly map: FrelkaMap,
    private readonly language: Language,
    private readonly t: Translate,
  ) {}

  /** Replaces what is drawn with the events. */
  draw(events: readonly EarthquakeEvent[]): DrawnEarthquakes {
    this.clear();
    const largest = largestEvent(events);
    const byMagnitude = [...events].sort((a, b) => b.magnitude - a.magnitude);
    const buttons = byMagnitude.slice(0, MARKER_BUTTON_LIMIT);
    // The largest is drawn last, so it sits above every other button.
    buttons.reverse();
    if (largest) buttons.push(...buttons.splice(buttons.indexOf(largest), 1));
    for (const event of buttons) this.markers.push(this.marker(event, event === largest));
    this.circleEvents = byMagnitude.slice(MARKER_BUTTON_LIMIT);
    this.drawCircles();
    return { buttons: this.markers.length, circles: this.circleEvents.length };
  }

  clear(): void {
    this.popup?.remove();
    this.popup = null;
    for (const marker of this.markers) marker.remove();
    this.markers = [];
    this.circleEvents = [];
    if (this.layerReady) this.source()?.setData({ type: 'FeatureCollection', features: [] });
  }

  private source(): GeoJSONSource | undefined {
    return this.map.map.getSource<GeoJSONSource>(SOURCE_ID);
  }

  private drawCircles(): void {
    const data: GeoJSON.FeatureCollection<GeoJSON.Point> = {
      type: 'FeatureCollection',
      features: this.circleEvents.map((event, index) => ({
        type: 'Feature',
        geometry: { type: 'Point', coordinates: [event.longitude, event.latitude] },
        properties: { index, magnitude: event.magnitude, radius: markerDiameter(event.magnitude, false) / 2, colour: magnitudeColour(event.magnitude) },
      })),
    };
    if (this.layerReady) {
      this.source()?.setData(data);
      return;
    }
    if (data.features.length === 0) return;
    const { map } = this.map;
    map.addSource(SOURCE_ID, { type: 'geojson', data });
    map.addLayer({
      id: LAYER_ID,
      type: 'circle',
      source: SOURCE_ID,
      // Larger events above smaller ones, as with the buttons.
      layout: { 'circle-sort-key': ['get', 'magnitude'] },
      paint: {
        'circle-radius': ['get', 'radius'],
        'circle-color': ['get', 'colour'],
        'circle-stroke-width': 2,
        'circle-stroke-color': 'rgba(255, 255, 255, 0.78)',
      },
    });
    map.on('click', LAYER_ID, this.onCircleClick);
    map.on('mouseenter', LAYER_ID, this.onCircleEnter);
    map.on('mouseleave', LAYER_ID, this.onCircleLeave);
    this.layerReady = true;
  }

  private readonly onCircleClick = (click: MapLayerMouseEvent): void => {
    // The topmost circle under the pointer is the largest one there.
    const hits = (click.features ?? []).map((feature) => this.circleEvents[Number(feature.properties?.index)]);
    const event = hits.filter((hit): hit is EarthquakeEvent => hit !== undefined).sort((a, b) => b.magnitude - a.magnitude)[0];
    if (event) this.openPopup(event, false, markerDiameter(event.magnitude, false));
  };

  private readonly onCircleEnter = (): void => {
    this.map.map.getCanvas().style.cursor = 'pointer';
  };

  private readonly onCircleLeave = (): void => {
    this.map.map.getCanvas().style.cursor = '';
  };

  private marker(event: EarthquakeEvent, largest: boolean): Marker {
    const diameter = markerDiameter(event.magnitude, largest);
    const button = document.createElement('button');
    button.type = 'button';
    button.className = largest ? 'frelka-earthquake-marker frelka-earthquake-marker--largest' : 'frelka-earthquake-marker';
    button.style.width = `${diameter}px`;
    button.style.height = `${diameter}px`;
    button.style.background = magnitudeColour(event.magnitude);
    button.dataset.magnitude = String(event.magnitude);
    if (largest) button.title = this.t('earth.map.popup.largest');
    button.setAttribute('aria-label', `${magnitudeText(event.magnitude, this.language)} ${event.region ?? this.t('earth.region.unknown')}`);
    button.addEventListener('click', (click) => {
      click.stopPropagation();
      this.openPopup(event, largest, diameter);
    });
    const { library, map } = this.map;
    return new library.Marker({ element: button, anchor: 'center' }).setLngLat([event.longitude, event.latitude]).addTo(map);
  }

  /** One popup at a time, built when first asked for. */
  private openPopup(event: EarthquakeEvent, largest: boolean, diameter: number): void {
    this.popup?.remove();
    const content = popupContent(popupLines(event, largest, this.language, this.t), 'frelka-earthquake-popup');
    const popup = createDomPopup(this.map.library, content, { offset: Math.ceil(diameter / 2) + 6, className: 'frelka-earthquake-popup' });
    popup.setLngLat([event.longitude, event.latitude]).addTo(this.map.map);
    this.popup = popup;
  }
}
