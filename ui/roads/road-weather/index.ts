// Road weather: the station catalogue, the live feed, the official road
// status and the road-weather card. The road-status reading, its level table
// and station-to-road matching are shared with the journey planner.
export * from './types';
export { VegagerdinProviderError } from './provider-error';
export { readText, readMeasurement } from './feed-values';
export { parseTimeText, readInstant, readObservationTime } from './observation-time';
export { normaliseFeedRecord, sanitiseObservation } from './observation-record';
export { assertQualityPolicy, fieldStatesOf, hasPrimaryMeasurement, measurementStateOf, timeStatusOf } from './observation-quality';
export { selectObservation } from './record-selection';
export { readCatalogStation, readCatalogStations } from './station-catalog';
export { nearestStation, normaliseSelection, parseStoredSelection, resolveSelection } from './station-resolution';
export { RoadWeatherProvider, readFeed, stationCatalogQuery, weatherLiveQuery, type VegagerdinSource } from './road-weather-provider';
export { RoadWeatherRuntime, STATION_SELECTION_STORAGE_KEY, type KeyValueStore, type RoadWeatherRefresh } from './road-weather-runtime';
export { ALL_TRAFFIC_BANNED, UNKNOWN_SURFACE_CODE, roadStatusLevel, surfaceCodeFromColour, type RoadStatusLevel } from './road-status-levels';
export { readRoadStatusSegment, type RoadStatusSegment } from './road-status-segment';
export { RoadStatusProvider, ROAD_STATUS_OUT_FIELDS, roadStatusQuery, type RoadIdentity } from './road-status-provider';
export { matchStationToSegment, roadIdentityKey, type RoadMatch, type RoadMatchReason } from './road-match';
export { assessMeasurements, assessTravelSafety, type TravelSafetyAssessment, type TravelSafetyLevel, type TravelSafetyReason } from './travel-safety';
export { RoadWeatherPanel, type EmptyReason, type PanelStatus } from './road-weather-panel';
export { DATA_REFRESH_INTERVAL_MS, QUALITY_REDRAW_INTERVAL_MS, RoadWeatherController } from './road-weather-controller';
export { requestedOrigin, STATION_SELECTION_EVENT, VEGAGERDIN_UNIT_SOURCE_EVENT } from './road-weather-scene';
export { DeveloperStationPicker } from './developer-station-picker';
