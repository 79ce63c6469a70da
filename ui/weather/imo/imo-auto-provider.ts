import { FAR_STATION_KM, farStationError, ImoStationLocator } from './imo-station-locator';
import { ImoStationProvider } from './imo-station-provider';
import { OpenMeteoCurrentProvider } from '../open-meteo';
import { abortError } from '../../core/helpers';
import type { CurrentWeatherProvider, ProviderOptions, WeatherSnapshot } from '../model';

/** Values the station forecast usually lacks, borrowed from a model answer; null where it sent none. */
export interface CurrentSupplementSource {
  readCurrent(options: ProviderOptions): Promise<{
    precipitationIntensity: number | null;
    windGustMetersPerSecond: number | null;
    humidity?: number | null;
  }>;
}

/** How long the station's reading waits for the model's values before it is shown without them. */
export const SUPPLEMENT_GRACE_MS = 500;

type Supplement = Awaited<ReturnType<CurrentSupplementSource['readCurrent']>>;

/** The station reading with what the model sent; the station's own values win. */
function completed(base: WeatherSnapshot, values: Supplement): WeatherSnapshot {
  const result: WeatherSnapshot = {
    ...base,
    precipitationIntensity: values.precipitationIntensity ?? base.precipitationIntensity,
    // The query asks the station for no humidity; the station's own value wins when it sent one.
    humidity: base.humidity ?? values.humidity ?? null,
  };
  if (values.windGustMetersPerSecond !== null) result.windGustMetersPerSecond = values.windGustMetersPerSecond;
  return result;
}

function delay(ms: number, signal?: AbortSignal): Promise<null> {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), ms);
    signal?.addEventListener('abort', () => { clearTimeout(timer); resolve(null); }, { once: true });
  });
}

/** Current conditions for any coordinate from the nearest IMO forecast station. */
export class ImoAutoProvider implements CurrentWeatherProvider {
  readonly id = 'imo-auto';
  readonly name = 'Veðurstofa Íslands · sjálfvirk stöð';

  constructor(
    readonly locator: ImoStationLocator = new ImoStationLocator(),
    private readonly stationProvider: CurrentWeatherProvider = new ImoStationProvider(),
    private readonly precipitationProvider: CurrentSupplementSource = new OpenMeteoCurrentProvider(),
    private readonly supplementGraceMs = SUPPLEMENT_GRACE_MS,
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
    const base: WeatherSnapshot = {
      ...snapshot,
      providerId: this.id,
      location: { ...snapshot.location, id: locationId, name },
      sourceStation: { id: snapshot.location.id, name: snapshot.location.name, distanceKm: station.distanceKm },
    };
    delete base.windGustMetersPerSecond;
    const supplement = this.precipitationProvider
      .readCurrent({ latitude, longitude, locationId, name, signal: options.signal })
      .then((values) => completed(base, values))
      // The supplement is optional; its failure is not the provider's.
      .catch(() => null);
    // The station's reading is the answer; the model's values are waited for only briefly.
    const early = await Promise.race([supplement, delay(this.supplementGraceMs, options.signal)]);
    if (options.signal?.aborted) throw abortError();
    if (early) return early;
    const onSupplement = options.onSupplement;
    if (onSupplement) {
      void supplement.then((late) => {
        if (late && !options.signal?.aborted) onSupplement(late);
      });
    }
    return base;
  }
}
