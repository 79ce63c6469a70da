import { ImoXmlTransport } from '../../core/transport';
import { ForecastEngine } from './forecast-engine';
import { ImoAutoForecastProvider, ImoStationLocator, ImoXmlForecastParser, type ImoXmlSource } from '../imo';
import { OpenMeteoForecastProvider } from '../open-meteo';

/** The forecast panel's engine: the nearest IMO station's hours, Open-Meteo's days. */
export function createForecastEngine(xmlSource: ImoXmlSource = new ImoXmlTransport()): ForecastEngine {
  const imo = new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), xmlSource);
  return new ForecastEngine(imo, new OpenMeteoForecastProvider());
}
