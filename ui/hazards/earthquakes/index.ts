export { EarthquakeController } from './earthquake-controller';
export type { EarthquakeControllerOptions, EarthquakeSource } from './earthquake-controller';
export { EarthquakePanel } from './earthquake-panel';
export { EarthquakeProvider, defaultCountThreshold } from './earthquake-provider';
export { parseEarthquakes } from './earthquake-parser';
export { earthquakeMessages } from './earthquakes.i18n';
export * from './earthquake-types';
