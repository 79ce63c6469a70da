export type LocationKind = 'place' | 'imo-station';

/** One named location the user can choose; the single source of coordinates. */
export interface CatalogueLocation {
  readonly locationId: string;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
  readonly aliases?: readonly string[];
  readonly kind: LocationKind;
  /** Stations only: the Met Office station number. */
  readonly stationId?: string;
  /** Stations only: the station's short code. */
  readonly stationCode?: string;
}

/** A row of the place table, before it becomes a catalogue entry. */
export interface PlaceRow {
  readonly locationId: string;
  readonly name: string;
  readonly latitude: number;
  readonly longitude: number;
  readonly aliases?: readonly string[];
}

/** A Met Office forecast station; `id` is the numeric station number as text. */
export interface ImoForecastStation {
  readonly id: string;
  readonly name: string;
  readonly code: string;
  readonly latitude: number;
  readonly longitude: number;
}
