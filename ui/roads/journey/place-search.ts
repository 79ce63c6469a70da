// Place search: over the demonstration places, or over the location catalogue.

import { LOCATION_CATALOGUE, searchLocations, type CatalogueLocation } from '../../core/locations';
import { DEMO_PLACES } from './demo-data';
import type { Place, PlaceSearchProvider, PlaceSearchResult } from './model';

export const DEMO_SEARCH_PROVIDER_ID = 'fixture-journey-demo';
export const LIVE_SEARCH_PROVIDER_ID = 'live-iceland-locations';

export class DemoPlaceSearchProvider implements PlaceSearchProvider {
  constructor(private readonly places: readonly Place[] = DEMO_PLACES) {}

  search(query: string, signal: AbortSignal): Promise<PlaceSearchResult> {
    if (signal.aborted) return Promise.reject(new Error('Journey place search was aborted.'));
    const needle = query.trim().toLowerCase();
    const matches = needle === '' ? [] : this.places.filter((place) => place.name.toLowerCase().includes(needle));
    return Promise.resolve({
      query,
      providerId: DEMO_SEARCH_PROVIDER_ID,
      suggestions: matches.map((place) => ({ place, label: place.name, provenance: { providerId: DEMO_SEARCH_PROVIDER_ID, providerPlaceId: place.id } })),
    });
  }
}

export class LivePlaceSearchProvider implements PlaceSearchProvider {
  constructor(private readonly catalogue: readonly CatalogueLocation[] = LOCATION_CATALOGUE) {}

  search(query: string, signal: AbortSignal): Promise<PlaceSearchResult> {
    if (signal.aborted) return Promise.reject(new Error('Journey live place search was aborted.'));
    const matches = query.trim() === '' ? [] : searchLocations(this.catalogue, query, 8);
    return Promise.resolve({
      query,
      providerId: LIVE_SEARCH_PROVIDER_ID,
      suggestions: matches.map((location) => ({
        place: { id: location.locationId, name: location.name, latitude: location.latitude, longitude: location.longitude },
        label: location.name,
        provenance: { providerId: LIVE_SEARCH_PROVIDER_ID, providerPlaceId: location.locationId },
      })),
    });
  }
}
