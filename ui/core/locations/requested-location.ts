import { findLocationById } from './catalogue';
import type { CatalogueLocation } from './location';

/** Publishes the chosen location on the scene element for every per-location reader. */
export function writeRequestedLocation(scene: HTMLElement, location: CatalogueLocation): void {
  scene.dataset.requestedLocationId = location.locationId;
  scene.dataset.requestedLocationName = location.name;
  scene.dataset.requestedLatitude = String(location.latitude);
  scene.dataset.requestedLongitude = String(location.longitude);
}

/** The catalogue entry named by the scene's requested location id, or null. */
export function readRequestedLocation(scene: HTMLElement): CatalogueLocation | null {
  const id = scene.dataset.requestedLocationId;
  return id ? findLocationById(id) : null;
}
