import type { CatalogueLocation, ImoForecastStation, PlaceRow } from './location';
import { PLACES } from './places';
import { IMO_FORECAST_STATIONS } from './stations';

const DEFAULT_LOCATION_ID = 'reykjavik';

function placeEntry(row: PlaceRow): CatalogueLocation {
  return { ...row, kind: 'place' };
}

function stationEntry(station: ImoForecastStation): CatalogueLocation {
  return {
    locationId: `imo-${station.id}`,
    name: station.name,
    latitude: station.latitude,
    longitude: station.longitude,
    aliases: [station.id, station.code, `${station.name} veðurstöð`, `stöð ${station.id}`],
    kind: 'imo-station',
    stationId: station.id,
    stationCode: station.code,
  };
}

function buildCatalogue(): readonly CatalogueLocation[] {
  const places = PLACES.map(placeEntry);
  const defaultIndex = Math.max(0, places.findIndex((p) => p.locationId === DEFAULT_LOCATION_ID));
  const ordered = [places[defaultIndex], ...places.filter((_, i) => i !== defaultIndex)];
  return Object.freeze([...ordered, ...IMO_FORECAST_STATIONS.map(stationEntry)]);
}

/** Places first (the default one leading), then the stations, in table order. */
export const LOCATION_CATALOGUE: readonly CatalogueLocation[] = buildCatalogue();

/** Where every page life starts: Reykjavík. */
export const DEFAULT_LOCATION: CatalogueLocation = LOCATION_CATALOGUE[0];

const byId = new Map(LOCATION_CATALOGUE.map((entry) => [entry.locationId, entry]));

export function findLocationById(locationId: string): CatalogueLocation | null {
  return byId.get(locationId) ?? null;
}
