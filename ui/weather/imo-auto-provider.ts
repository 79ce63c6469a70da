import { FAR_STATION_KM, farStationError, ImoStationLocator } from './imo-station-locator';
import { ImoStationProvider } from './imo-station-provider';
import { OpenMeteoCurrentProvider } from './open-meteo-current-provider';
import { abortError } from '../core/helpers';
import type { CurrentWeatherProvider, ProviderOptions, WeatherSnapshot } from './types';

/** Values the station forecast usually lacks, borrowed from a model answer; null where it sent none. */
export interface CurrentSupplementSource {
  readCurrent(options: ProviderOptions): Promise<{
    precipitationIntensity: number | null;
    windGustMetersPerSecond: number | null;
    humidity?: number | null;
  }>;
}

/** Current conditions for any coordinate from the nearest IMO forecast station. */
export class ImoAutoProvider implements CurrentWeatherProvider {
  readonly id = 'imo-auto';
  readonly name = 'Veðurstofa Íslands · sjálfvirk stöð';

  constructor(
    readonly locator: ImoStationLocator = new ImoStationLocator(),
    private readonly stationProvider: CurrentWeatherProvider = new ImoStationProvider(),
    private readonly precipitationProvider: CurrentSupplementSource = new OpenMeteoCurrentProvider(),
  ) {}

  async getCurrentWeather(options: ProviderOptions = {}): Promise<WeatherSnapshot> {
    const { latitude, longitude } = options;
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) {
      throw new Error('Automatic IMO station selection requires coordinates.');
    }
    const station = this.locator.findNearestStation(latitude as number, longitude as number);
    if (station.distanceKm > FAR_STATION_KM) throw farStationError(station.distanceKm);
    const snapshot = await this.stationProvider.getCurrentWeather({ ...options, station, locationId: station.id });

    const locationId = options.locationId || station.id;
    const name = options.name || snapshot.location.name;
    let precipitation = snapshot.precipitationIntensity;
    let humidity = snapshot.humidity;
    let gust: number | undefined;
    try {
      const supplement = await this.precipitationProvider.readCurrent({
        latitude,
        longitude,
        locationId,
        name,
        signal: options.signal,
      });
      // A value the model did not send leaves the station's own one standing.
      precipitation = supplement.precipitationIntensity ?? precipitation;
      // The query asks the station for no humidity; the station's own value wins when it sent one.
      humidity = humidity ?? supplement.humidity ?? null;
      gust = supplement.windGustMetersPerSecond ?? undefined;
    } catch {
      // The supplement is optional; its failure is not the provider's.
    }
    if (options.signal?.aborted) throw abortError();

    const result: WeatherSnapshot = {
      ...snapshot,
      providerId: this.id,
      precipitationIntensity: precipitation,
      humidity,
      location: { ...snapshot.location, id: locationId, name },
      sourceStation: { id: snapshot.location.id, name: snapshot.location.name, distanceKm: station.distanceKm },
    };
    delete result.windGustMetersPerSecond;
    if (gust !== undefined) result.windGustMetersPerSecond = gust;
    return result;
  }
}
