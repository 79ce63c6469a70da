export type { CatalogueLocation, ImoForecastStation, LocationKind } from './location';
export { LOCATION_CATALOGUE, DEFAULT_LOCATION, findLocationById } from './catalogue';
export { IMO_FORECAST_STATIONS } from './stations';
export { greatCircleDistanceKm } from './distance';
export { PLACES } from './places';
export { normalizeSearchText, searchLocations } from './search';
export { readRequestedLocation, writeRequestedLocation } from './requested-location';
export { locationsMessages } from './locations.i18n';
export { LocationPicker, type LocationPickerOptions } from './location-picker';
