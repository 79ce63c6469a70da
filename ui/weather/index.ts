// The weather data: records (model), the sources (imo, open-meteo), the engines
// that choose between them (providers), and the two cards (current, forecast).
export type * from './model';
export { toSceneWeather } from './model';
export {
  buildImoForecastQuery, ImoAutoForecastProvider, ImoAutoProvider, ImoStationLocator, ImoStationProvider, ImoXmlForecastParser,
  type ImoForecastParseResult, type ImoForecastPoint, type LocatedStation,
} from './imo';
export {
  conditionFromWeatherCode, OpenMeteoCurrentProvider, OpenMeteoForecastProvider, OpenMeteoSunTimesProvider, OpenMeteoUvProvider,
  type SunTimes,
} from './open-meteo';
export {
  createForecastEngine, createWeatherProviderEngine, ForecastEngine, MockWeatherProvider, ProviderEngine,
  type EngineResult, type ForecastEngineResult,
} from './providers';
