import { DEFAULT_LOCATION } from '../../core/locations';
import type { ProviderOptions } from './types';

export interface ResolvedLocation {
  id: string;
  name: string;
  latitude: number;
  longitude: number;
}

/** Coordinates, id and name for an Open-Meteo request, defaulting to Reykjavík. */
export function resolveOpenMeteoLocation(options: ProviderOptions): ResolvedLocation {
  const latitude = Number.isFinite(options.latitude) ? (options.latitude as number) : DEFAULT_LOCATION.latitude;
  const longitude = Number.isFinite(options.longitude) ? (options.longitude as number) : DEFAULT_LOCATION.longitude;
  const id = options.locationId || DEFAULT_LOCATION.locationId;
  const name = options.name || (id === DEFAULT_LOCATION.locationId ? DEFAULT_LOCATION.name : id);
  return { id, name, latitude, longitude };
}
