// The Open-Meteo air-quality model at the place, with its own time limit so
// the card cannot wait for ever.
import { settings } from '../../core/config/settings';
import { isRecord } from '../../core/helpers';
import { coordinateText, globalFetch, requestOpenMeteo, type FetchFunction } from '../open-meteo/open-meteo-request';
import { levelOf, type AirQualityLocation, type AirQualitySnapshot } from './air-quality-model';

const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);
const amount = (value: unknown): number | null => { const v = finite(value); return v === null ? null : Math.max(0, v); };

export class OpenMeteoAirQualityProvider {
  readonly id = 'open-meteo-air-quality';

  constructor(
    private readonly fetchFn: FetchFunction = globalFetch,
    private readonly baseUrl: string = settings.open_meteo_air_quality_base_url,
    private readonly now: () => Date = () => new Date(),
  ) {}

  async getAirQuality(location: AirQualityLocation, signal?: AbortSignal): Promise<AirQualitySnapshot> {
    const answer = await requestOpenMeteo(this.fetchFn, {
      baseUrl: this.baseUrl,
      path: '/v1/air-quality',
      query: new URLSearchParams([
        ['latitude', coordinateText(location.latitude)],
        ['longitude', coordinateText(location.longitude)],
        ['current', 'european_aqi,pm2_5,pm10,nitrogen_dioxide,ozone'],
        ['timezone', 'auto'],
      ]),
      signal,
      timeoutMessage: 'Air quality request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Air quality request failed (${answer.status}).`);
    const current = isRecord(answer.body) ? answer.body.current : undefined;
    if (!isRecord(current)) throw new Error('Air quality response is missing current data.');
    const index = amount(current.european_aqi);
    const offset = isRecord(answer.body) ? finite(answer.body.utc_offset_seconds) ?? 0 : 0;
    const time = typeof current.time === 'string' ? Date.parse(`${current.time}Z`) - offset * 1000 : Number.NaN;
    return {
      providerId: this.id,
      generatedAt: Number.isFinite(time) ? new Date(time) : this.now(),
      locationId: location.locationId,
      locationName: location.locationName,
      europeanAqi: index,
      level: index === null ? null : levelOf(index),
      pm25: amount(current.pm2_5),
      pm10: amount(current.pm10),
      nitrogenDioxide: amount(current.nitrogen_dioxide),
      ozone: amount(current.ozone),
    };
  }
}
