// One marker per earthquake: a round button sized and coloured by magnitude,
// the largest ringed, each opening a popup built from text nodes.
import type { Marker, Popup } from 'maplibre-gl';
import type { Language } from '../../core/i18n/types';
import { createDomPopup, popupContent, type FrelkaMap } from '../../map';
import { magnitudeText, markerDiameter } from './earthquake-format';
import { largestEvent, popupLines, type Translate } from './earthquake-popup';
import { magnitudeColour, type EarthquakeEvent } from './earthquake-types';

export class EarthquakeMarkers {
  private markers: Marker[] = [];
  private popup: Popup | null = null;

  constructor(
    private readonly map: FrelkaMap,
    private readonly language: Language,
    private readonly t: Translate,
  ) {}

  /** Replaces the markers with those of the events; returns how many were drawn. */
  draw(events: readonly EarthquakeEvent[]): number {
    this.clear();
    const largest = largestEvent(events);
    // Smaller events first, so larger ones are drawn above them.
    const ordered = [...events].sort((a, b) => a.magnitude - b.magnitude);
    if (largest) ordered.push(...ordered.splice(ordered.indexOf(largest), 1));
    for (const event of ordered) this.markers.push(this.marker(event, event === largest));
    return this.markers.length;
  }

  clear(): void {
    this.popup?.remove();
    this.popup = null;
    for (const marker of this.markers) marker.remove();
    this.markers = [];
  }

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

  /** One popup at a time, built when first asked for (a swarm day has thousands of markers). */
  private openPopup(event: EarthquakeEvent, largest: boolean, diameter: number): void {
    this.popup?.remove();
    const content = popupContent(popupLines(event, largest, this.language, this.t), 'frelka-earthquake-popup');
    const popup = createDomPopup(this.map.library, content, { offset: Math.ceil(diameter / 2) + 6, className: 'frelka-earthquake-popup' });
    popup.setLngLat([event.longitude, event.latitude]).addTo(this.map.map);
    this.popup = popup;
  }
}
