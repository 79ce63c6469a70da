import { ImoXmlTransport } from '../../core/transport';
import { aggregateDaily } from '../model';
import { DAY_MS, HOUR_MS } from '../../core/time';
import type { ImoForecastPoint } from './imo-forecast-point';
import { buildImoForecastQuery } from './imo-forecast-query';
import { FAR_STATION_KM, farStationError, ImoStationLocator } from './imo-station-locator';
import type { ImoXmlSource } from './imo-xml-source';
import { ImoXmlForecastParser } from './imo-xml-forecast-parser';
import { withTimeout } from '../../core/helpers';
import type { Forecast, ForecastProvider, HourlyForecastPoint, ProviderOptions } from '../model';

const HORIZON_DAYS = 8;
const HOURLY_POINTS = 48;

/** Hourly (and coarse daily) forecast for any coordinate from the nearest IMO station. */
export class ImoAutoForecastProvider implements ForecastProvider {
  readonly id = 'imo-auto-forecast';
  readonly name = 'Veðurstofa Íslands · sjálfvirk stöð · spá';

  constructor(
    readonly locator: ImoStationLocator = new ImoStationLocator(),
    private readonly parser: ImoXmlForecastParser = new ImoXmlForecastParser(),
    private readonly transport: ImoXmlSource = new ImoXmlTransport(),
  ) {}

  async getForecast(options: ProviderOptions = {}): Promise<Forecast> {
    const { latitude, longitude } = options;
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) {
      throw new Error('Automatic IMO forecast selection requires coordinates.');
    }
    const station = this.locator.findNearestStation(latitude as number, longitude as number);
    if (station.distanceKm > FAR_STATION_KM) throw farStationError(station.distanceKm);
    const query = buildImoForecastQuery(station.id);
    const response = await withTimeout(
      (signal) => this.transport.getXml(query, signal),
      'IMO forecast request timed out after 8 seconds.',
      options.signal,
    );
    if (response.status < 200 || response.status > 299) {
      throw new Error(`IMO forecast request failed with HTTP ${response.status}.`);
    }
    const body = response.body.trim();
    if (!body.startsWith('<') || !body.toLowerCase().includes('<forecast')) {
      throw new Error('IMO forecast response is not valid forecast XML.');
    }
    const parsed = this.parser.parse(body);

    const now = Date.now();
    const hourly = parsed.points
      .filter((point) => {
        const at = point.time.getTime();
        return at >= now - HOUR_MS && at <= now + HORIZON_DAYS * DAY_MS;
      })
      .map(toHourly)
      .filter((point): point is HourlyForecastPoint => point !== null);
    if (hourly.length === 0) throw new Error('IMO forecast contains no upcoming forecast points.');

    // The answer's own station name wins: some numbers answer for another place.
    const stationName = parsed.stationName ?? station.name;
    return {
      providerId: this.id,
      generatedAt: new Date(now),
      location: {
        id: options.locationId || station.id,
        name: options.name || stationName,
        latitude: latitude as number,
        longitude: longitude as number,
      },
      // The answer's own number beside its own name: never a pair of two stations.
      sourceStation: { id: parsed.stationId ?? station.id, name: stationName, distanceKm: station.distanceKm },
      hourly: hourly.slice(0, HOURLY_POINTS),
      daily: aggregateDaily(hourly),
    };
  }
}

/** A point without a temperature is left out rather than shown as 0 °C. */
function toHourly(point: ImoForecastPoint): HourlyForecastPoint | null {
  if (point.temperatureCelsius === null) return null;
  return {
    time: point.time,
    condition: point.condition,
    temperatureCelsius: point.temperatureCelsius,
    precipitationMillimeters: point.precipitationIntensity,
    precipitationProbability: null,
    cloudCover: point.cloudCover,
    windSpeedMetersPerSecond: point.windSpeedMetersPerSecond,
    windDirectionDegrees: point.windDirectionDegrees,
  };
}
