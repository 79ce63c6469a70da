// The model folder's modules; other folders import them from here.
export * from './daily-aggregation';
export * from './default-weather-location';
export * from './numbers';
export * from './scene-neutral';
export * from './scene-weather';
export * from './types';
export * from './wind';
