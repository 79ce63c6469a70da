// The coarser fallback: current values at every catalogue place in one
// Open-Meteo request. A place without a temperature (or wind) is left out of
// that extreme, never counted as 0.
import { settings } from '../../core/config/settings';
import { isRecord } from '../../core/helpers';
import { LOCATION_CATALOGUE, type CatalogueLocation } from '../../core/locations';
import { coordinateText, globalFetch, requestOpenMeteo, type FetchFunction } from '../open-meteo/open-meteo-request';
import type { Extreme, NationalSummary } from './national-summary-types';

export const OPEN_METEO_SUMMARY_PROVIDER_ID = 'open-meteo-national-summary';

export interface OpenMeteoSummaryConfig {
  fetch?: FetchFunction;
  baseUrl?: string;
  locations?: readonly CatalogueLocation[];
  now?: () => Date;
}

const finite = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

export class OpenMeteoNationalSummaryProvider {
  readonly id = OPEN_METEO_SUMMARY_PROVIDER_ID;
  readonly name = 'Open-Meteo Íslandsyfirlit';
  private readonly fetchFn: FetchFunction;
  private readonly baseUrl: string;
  private readonly locations: readonly CatalogueLocation[];
  private readonly now: () => Date;

  constructor(config: OpenMeteoSummaryConfig = {}) {
    this.fetchFn = config.fetch ?? globalFetch;
    this.baseUrl = config.baseUrl ?? settings.open_meteo_base_url;
    this.locations = config.locations ?? LOCATION_CATALOGUE;
    this.now = config.now ?? (() => new Date());
  }

  async getSummary(signal?: AbortSignal): Promise<NationalSummary> {
    if (this.locations.length === 0) throw new Error('National summary requires at least one observation.');
    const answer = await requestOpenMeteo(this.fetchFn, {
      baseUrl: this.baseUrl,
      path: '/v1/forecast',
      query: new URLSearchParams([
        ['latitude', this.locations.map((location) => coordinateText(location.latitude)).join(',')],
        ['longitude', this.locations.map((location) => coordinateText(location.longitude)).join(',')],
        ['current', 'temperature_2m,wind_speed_10m,precipitation'],
        ['wind_speed_unit', 'ms'],
        ['precipitation_unit', 'mm'],
        ['timezone', 'Atlantic/Reykjavik'],
      ]),
      signal,
      timeoutMessage: 'Open-Meteo national summary request timed out after 8 seconds.',
    });
    if (!answer.ok) throw new Error(`Open-Meteo national summary request failed with HTTP ${answer.status}.`);
    const entries = Array.isArray(answer.body) ? answer.body : [answer.body];
    if (entries.length !== this.locations.length) {
      throw new Error(`Open-Meteo national summary returned ${entries.length} locations; expected ${this.locations.length}.`);
    }
    let warmest: Extreme | null = null;
    let coldest: Extreme | null = null;
    let windiest: Extreme | null = null;
    let wettest: Extreme | null = null;
    let generatedAt: Date | null = null;
    this.locations.forEach((location, index) => {
      const entry = entries[index];
      const current = isRecord(entry) ? entry.current : undefined;
      if (!isRecord(current)) throw new Error(`Open-Meteo national summary is missing current data for ${location.name}.`);
      const precipitation = finite(current.precipitation);
      if (precipitation === null) throw new Error(`Open-Meteo national summary is missing current precipitation for ${location.name}.`);
      const at = (value: number): Extreme => ({ locationId: location.locationId, locationName: location.name, value });
      const temperature = finite(current.temperature_2m);
      if (temperature !== null) {
        if (!warmest || temperature > warmest.value) warmest = at(temperature);
        if (!coldest || temperature < coldest.value) coldest = at(temperature);
      }
      const wind = finite(current.wind_speed_10m);
      if (wind !== null && (!windiest || Math.max(0, wind) > windiest.value)) windiest = at(Math.max(0, wind));
      if (!wettest || Math.max(0, precipitation) > wettest.value) wettest = at(Math.max(0, precipitation));
      const time = typeof current.time === 'string' ? new Date(`${current.time}${/Z|[+-]\d\d:?\d\d$/.test(current.time) ? '' : 'Z'}`) : null;
      if (time && !Number.isNaN(time.getTime()) && (!generatedAt || time > generatedAt)) generatedAt = time;
    });
    return { providerId: this.id, generatedAt: generatedAt ?? this.now(), warmest, coldest, windiest, wettest };
  }
}
