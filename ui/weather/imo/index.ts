// The imo folder's modules; other folders import them from here.
export * from './imo-auto-forecast-provider';
export * from './imo-auto-provider';
export * from './imo-forecast-point';
export * from './imo-forecast-query';
export * from './imo-station-locator';
export * from './imo-station-provider';
export * from './imo-weather-text';
export * from './imo-xml-forecast-parser';
export * from './imo-xml-scanner';
export * from './imo-xml-source';
export * from './shared-imo-xml-source';
