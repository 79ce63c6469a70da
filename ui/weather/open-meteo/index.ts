// The open-meteo folder's modules; other folders import them from here.
export * from './open-meteo-current-provider';
export * from './open-meteo-forecast-provider';
export * from './open-meteo-forecast-reader';
export * from './open-meteo-request';
export * from './open-meteo-sun-times-provider';
export * from './open-meteo-time';
export * from './open-meteo-units';
export * from './open-meteo-uv-provider';
export * from './wmo-weather-codes';
