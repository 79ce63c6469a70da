import type { CatalogueLocation } from '../../core/locations';
import { FAR_STATION_KM, type ImoStationLocator } from '../imo';

/** How far the place's nearest forecast station is, when too far to speak for it; otherwise null. */
export function farStationKm(locator: ImoStationLocator, location: CatalogueLocation): number | null {
  const nearest = locator.findNearestStation(location.latitude, location.longitude);
  return nearest.distanceKm > FAR_STATION_KM ? nearest.distanceKm : null;
}
