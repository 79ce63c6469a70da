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
  private readonly byRank = new Map<PlaceRank, LabelledPlace[]>();
  /** Only the labels shown exist: every marker costs work on each frame. */
  private readonly markers = new Map<PlaceRank, Marker[]>();
  private readonly onZoom = (): void => {
    const shown = shownRank(this.map.getZoom());
    for (const rank of [1, 2, 3] as const) {
      if (rank <= shown && !this.markers.has(rank)) this.markers.set(rank, this.create(this.byRank.get(rank) ?? []));
      if (rank > shown) this.removeRank(rank);
    }
  };

  constructor(private readonly map: MapLibreMap, private readonly library: MapLibrary, places: readonly LabelledPlace[]) {
    for (const place of places) {
      const rank = placeRank(place.locationId);
      this.byRank.set(rank, [...(this.byRank.get(rank) ?? []), place]);
    }
    map.on('zoomend', this.onZoom);
    this.onZoom();
  }

  remove(): void {
    this.map.off('zoomend', this.onZoom);
    for (const rank of [1, 2, 3] as const) this.removeRank(rank);
  }

  private create(places: readonly LabelledPlace[]): Marker[] {
    return places.map((place) => {
      const element = document.createElement('span');
      element.className = 'frelka-map-place';
      element.dataset.rank = String(placeRank(place.locationId));
      element.textContent = place.name;
      return new this.library.Marker({ element, anchor: 'left', offset: [-3, 0] })
        .setLngLat([place.longitude, place.latitude])
        .addTo(this.map);
    });
  }

  private removeRank(rank: PlaceRank): void {
    for (const marker of this.markers.get(rank) ?? []) marker.remove();
    this.markers.delete(rank);
  }
}
