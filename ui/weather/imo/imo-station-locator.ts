import { greatCircleDistanceKm, IMO_FORECAST_STATIONS } from '../../core/locations';
import type { StationRecord } from '../model';

const DEFAULT_CACHE_RADIUS_KM = 2;

/**
 * Beyond this a station's forecast is another district's weather (fjords and
 * mountains part Icelandic places within tens of km): the model's forecast for
 * the place's own coordinates is the better answer.
 */
export const FAR_STATION_KM = 25;

/** The provider error that hands a place with no near station to the model forecast. */
export function farStationError(distanceKm: number): Error {
  return new Error(`Nearest IMO station is ${Math.round(distanceKm)} km away.`);
}

/** A caller's own copy of the nearest station. */
export interface LocatedStation {
  id: string;
  name: string;
  code?: string;
  latitude: number;
  longitude: number;
  /** Great-circle distance from the query point, one decimal. */
  distanceKm: number;
}

interface Selection {
  latitude: number;
  longitude: number;
  station: LocatedStation;
}

/** Picks the forecast station nearest a coordinate and remembers its last answer. */
export class ImoStationLocator {
  readonly stations: readonly StationRecord[];
  readonly cacheRadiusKm: number;
  private lastSelection: Selection | null = null;

  constructor(stations: readonly StationRecord[] = IMO_FORECAST_STATIONS, cacheRadiusKm = DEFAULT_CACHE_RADIUS_KM) {
    this.stations = stations;
    this.cacheRadiusKm = Number.isFinite(cacheRadiusKm) ? Math.max(0, cacheRadiusKm) : DEFAULT_CACHE_RADIUS_KM;
  }

  findNearestStation(latitude: number, longitude: number): LocatedStation {
    if (!Number.isFinite(latitude) || latitude < -90 || latitude > 90) {
      throw new Error('IMO provider requires a valid latitude.');
    }
    if (!Number.isFinite(longitude) || longitude < -180 || longitude > 180) {
      throw new Error('IMO provider requires a valid longitude.');
    }
    if (this.stations.length === 0) throw new Error('IMO station catalogue is unavailable.');

    const last = this.lastSelection;
    if (last && greatCircleDistanceKm(latitude, longitude, last.latitude, last.longitude) <= this.cacheRadiusKm) {
      return { ...last.station };
    }

    let nearest: StationRecord | null = null;
    let nearestDistance = Infinity;
    for (const station of this.stations) {
      const distance = greatCircleDistanceKm(latitude, longitude, station.latitude, station.longitude);
      if (distance < nearestDistance) {
        nearest = station;
        nearestDistance = distance;
      }
    }
    if (!nearest) throw new Error('No valid IMO forecast station was found.');

    const located: LocatedStation = { ...nearest, distanceKm: Math.round(nearestDistance * 10) / 10 };
    this.lastSelection = { latitude, longitude, station: located };
    return { ...located };
  }

  clearCache(): void {
    this.lastSelection = null;
  }
}
