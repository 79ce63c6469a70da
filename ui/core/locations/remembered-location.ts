import { readStored, writeStored } from '../config/local-storage';
import { findLocationById } from './catalogue';
import type { CatalogueLocation } from './location';

/** The place last chosen, kept across restarts by its catalogue id. */
export const LOCATION_STORAGE_KEY = 'frelka.location';

/** The remembered place, or null when none is stored or it left the catalogue. */
export function readRememberedLocation(): CatalogueLocation | null {
  const id = readStored(LOCATION_STORAGE_KEY);
  return id ? findLocationById(id) : null;
}

export function rememberLocation(location: CatalogueLocation): void {
  writeStored(LOCATION_STORAGE_KEY, location.locationId);
}
