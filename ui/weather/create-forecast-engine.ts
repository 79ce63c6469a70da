import { ImoXmlTransport } from '../core/transport';
import { ForecastEngine } from './forecast-engine';
import { ImoAutoForecastProvider } from './imo-auto-forecast-provider';
import { ImoStationLocator } from './imo-station-locator';
import type { ImoXmlSource } from './imo-xml-source';
import { ImoXmlForecastParser } from './imo-xml-forecast-parser';
import { OpenMeteoForecastProvider } from './open-meteo-forecast-provider';

/** The forecast panel's engine: the nearest IMO station's hours, Open-Meteo's days. */
export function createForecastEngine(xmlSource: ImoXmlSource = new ImoXmlTransport()): ForecastEngine {
  const imo = new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), xmlSource);
  return new ForecastEngine(imo, new OpenMeteoForecastProvider());
}
