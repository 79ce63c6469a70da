import { ImoXmlTransport } from '../../core/transport';
import { HOUR_MS } from '../../core/time';
import { buildImoForecastQuery, isNumericStationId } from './imo-forecast-query';
import type { ImoXmlSource } from './imo-xml-source';
import { ImoXmlForecastParser } from './imo-xml-forecast-parser';
import { withTimeout } from '../../core/helpers';
import type { CurrentWeatherProvider, ProviderOptions, WeatherSnapshot } from '../model';

const CURRENT_POINT_LIMIT_MS = 3 * HOUR_MS;

/** Current conditions of one numeric IMO station: its forecast point nearest to now. */
export class ImoStationProvider implements CurrentWeatherProvider {
  readonly id = 'imo';
  readonly name = 'Veðurstofa Íslands';

  constructor(
    private readonly parser: ImoXmlForecastParser = new ImoXmlForecastParser(),
    private readonly transport: ImoXmlSource = new ImoXmlTransport(),
  ) {}

  async getCurrentWeather(options: ProviderOptions = {}): Promise<WeatherSnapshot> {
    const station = options.station;
    const stationId = station ? station.id : options.locationId;
    if (!isNumericStationId(stationId)) throw new Error('IMO provider requires a numeric station id.');

    const query = buildImoForecastQuery(stationId);
    // The native command has its own limit, but the page's fetch has none.
    const response = await withTimeout(
      (signal) => this.transport.getXml(query, signal),
      'IMO request timed out after 8 seconds.',
      options.signal,
    );
    if (response.status < 200 || response.status > 299) {
      throw new Error(`IMO request failed with HTTP ${response.status}.`);
    }
    const parsed = this.parser.parse(response.body);
    const now = new Date();
    const point = this.parser.selectCurrentPoint(parsed.points, now);
    // A forecast whose nearest point is hours away is not the weather now.
    if (Math.abs(point.time.getTime() - now.getTime()) > CURRENT_POINT_LIMIT_MS) {
      throw new Error('IMO forecast has no point within 3 hours of now.');
    }
    // An invented 0 °C is worse than no answer: let the next provider speak.
    if (point.temperatureCelsius === null) throw new Error('IMO forecast point has no temperature.');

    const latitude = station ? station.latitude : options.latitude;
    const longitude = station ? station.longitude : options.longitude;
    if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) {
      throw new Error('IMO provider requires station coordinates.');
    }
    const temperature = point.temperatureCelsius;
    return {
      providerId: this.id,
      observedAt: point.time,
      location: {
        // The number the answer carries names the station that really answered.
        id: parsed.stationId ?? stationId,
        // The name the answer carries first: several station numbers answer for
        // another place than the catalogue row says.
        name: parsed.stationName ?? station?.name ?? `Veðurstöð ${stationId}`,
        latitude: latitude as number,
        longitude: longitude as number,
      },
      condition: point.condition,
      temperatureCelsius: temperature,
      dewPointCelsius: point.dewPointCelsius,
      humidity: point.humidity,
      cloudCover: point.cloudCover,
      precipitationIntensity: point.precipitationIntensity,
      windSpeedMetersPerSecond: point.windSpeedMetersPerSecond,
      windDirectionDegrees: point.windDirectionDegrees,
      visibilityMeters: point.visibilityMeters,
    };
  }
}
