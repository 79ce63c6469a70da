// Names of the catalogue's places on the offline base map, as DOM labels (the
// offline style has no glyphs). The main towns show at every zoom, the next
// ones from zoom 6.3, the rest from zoom 7.5.
import type { Map as MapLibreMap, Marker } from 'maplibre-gl';
import type { MapLibrary } from '../map-library';

const MAIN_TOWNS = new Set([
  'reykjavik', 'akureyri', 'isafjordur', 'egilsstadir', 'hofn', 'vik', 'selfoss', 'husavik',
  'stykkisholmur', 'patreksfjordur', 'borgarnes',
]);

const TOWNS = new Set([
  'vestmannaeyjar', 'saudarkrokur', 'keflavik', 'akranes', 'blonduos', 'siglufjordur', 'dalvik', 'olafsvik', 'seydisfjordur', 'neskaupstadur',
  'djupivogur', 'kirkjubaejarklaustur', 'hvolsvollur', 'hella', 'hveragerdi', 'thorlakshofn', 'grindavik',
  'hvammstangi', 'holmavik', 'budardalur', 'thorshofn', 'raufarhofn', 'vopnafjordur', 'reydarfjordur',
  'eskifjordur', 'faskrudsfjordur', 'reykjahlid', 'bolungarvik', 'flateyri', 'grundarfjordur', 'hafnarfjordur',
]);

export type PlaceRank = 1 | 2 | 3;

export interface LabelledPlace {
  readonly locationId: string;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
}

export function placeRank(locationId: string): PlaceRank {
  return MAIN_TOWNS.has(locationId) ? 1 : TOWNS.has(locationId) ? 2 : 3;
}

/** The highest rank shown at a zoom. */
export function shownRank(zoom: number): PlaceRank {
  return zoom >= 7.5 ? 3 : zoom >= 6.3 ? 2 : 1;
}

export class PlaceLabels {
  private readonly markers: Marker[] = [];
  private readonly onZoom = (): void => {
    this.map.getContainer().dataset.placeRank = String(shownRank(this.map.getZoom()));
  };

  constructor(private readonly map: MapLibreMap, library: MapLibrary, places: readonly LabelledPlace[]) {
    for (const place of places) {
      const element = document.createElement('span');
      element.className = 'frelka-map-place';
      element.dataset.rank = String(placeRank(place.locationId));
      element.textContent = place.name;
      this.markers.push(new library.Marker({ element, anchor: 'left', offset: [-3, 0] })
        .setLngLat([place.longitude, place.latitude])
        .addTo(map));
    }
    map.on('zoom', this.onZoom);
    this.onZoom();
  }

  remove(): void {
    this.map.off('zoom', this.onZoom);
    for (const marker of this.markers.splice(0)) marker.remove();
  }
}
