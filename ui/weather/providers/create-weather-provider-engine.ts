import { ImoAutoProvider, ImoStationLocator, ImoStationProvider, ImoXmlForecastParser, type ImoXmlSource } from '../imo';
import { MockWeatherProvider } from './mock-weather-provider';
import { OpenMeteoCurrentProvider } from '../open-meteo';
import { ProviderEngine } from './provider-engine';
import type { CurrentWeatherProvider } from '../model';

export interface WeatherProviderSet {
  mock?: CurrentWeatherProvider;
  imoAuto?: CurrentWeatherProvider;
  openMeteo?: CurrentWeatherProvider;
  /** The station answers, shared with the forecast panel in the app. */
  xmlSource?: ImoXmlSource;
}

/**
 * The standard engine: "open-meteo" selects the IMO automatic station provider,
 * which falls back to Open-Meteo itself and then to the built-in record. The
 * mock is active until a caller selects another provider.
 */
export function createWeatherProviderEngine(providers: WeatherProviderSet = {}): ProviderEngine {
  const engine = new ProviderEngine()
    .register(providers.mock ?? new MockWeatherProvider())
    .register(providers.imoAuto ?? defaultImoAuto(providers.xmlSource))
    .register(providers.openMeteo ?? new OpenMeteoCurrentProvider());
  engine.setActiveProviderAlias('open-meteo', 'imo-auto');
  engine.setFallbackProviders(['open-meteo', 'mock']);
  return engine;
}

function defaultImoAuto(xmlSource: ImoXmlSource | undefined): CurrentWeatherProvider {
  if (!xmlSource) return new ImoAutoProvider();
  return new ImoAutoProvider(new ImoStationLocator(), new ImoStationProvider(new ImoXmlForecastParser(), xmlSource));
}
