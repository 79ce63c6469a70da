// The providers folder's modules; other folders import them from here.
export * from './create-forecast-engine';
export * from './create-weather-provider-engine';
export * from './forecast-engine';
export * from './mock-weather-provider';
export * from './provider-engine';
