import { ForecastEngine } from './forecast-engine';
import { ImoAutoForecastProvider } from './imo-auto-forecast-provider';
import { OpenMeteoForecastProvider } from './open-meteo-forecast-provider';

/** The forecast panel's engine: the nearest IMO station's hours, Open-Meteo's days. */
export function createForecastEngine(): ForecastEngine {
  return new ForecastEngine(new ImoAutoForecastProvider(), new OpenMeteoForecastProvider());
}
