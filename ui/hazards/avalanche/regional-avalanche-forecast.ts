// One region's avalanche danger forecast, checked field by field: a forecast
// that cannot be verified is not shown at all rather than shown in part.
import { parseServiceTime } from '../shared/service-time';
import { isRecord } from '../../core/helpers';
import { DAY_MS } from '../../core/time';


export interface AvalancheRegion {
  code: string;
  is: string;
  en: string;
}

export const AVALANCHE_REGIONS: readonly AvalancheRegion[] = [
  { code: 'SV', is: 'Suðvesturhornið', en: 'Southwest Iceland' },
  { code: 'VN', is: 'Vestfirðir, norðanverðir', en: 'Northern Westfjords' },
  { code: 'TN', is: 'Tröllaskagi, utanverður', en: 'Outer Tröllaskagi' },
  { code: 'EY', is: 'Eyjafjörður, innanverður', en: 'Inner Eyjafjörður' },
  { code: 'AF', is: 'Austfirðir', en: 'Eastfjords' },
];

export type DangerLevel = 1 | 2 | 3 | 4 | 5;

const DANGER_LEVELS: Readonly<Record<string, DangerLevel | null>> = {
  NoForecast: null, Stable: 1, StableToModerate: 2, ModerateToPoor: 3, Poor: 4, Unstable: 5,
};

export interface AvalancheDay {
  from: Date;
  to: Date;
  level: DangerLevel | null;
}

export interface RegionalAvalancheForecast {
  region: string;
  regionName: string;
  issued: Date;
  from: Date;
  to: Date;
  summary: string;
  days: AvalancheDay[];
  retrievedAt: Date;
}

/** A timestamp field: "Missing IMO forecast field" when absent, "Invalid IMO timestamp" when malformed. */
export function readForecastTime(value: unknown): number {
  if (value === undefined || value === null || value === '') throw new Error('Missing IMO forecast field');
  const time = parseServiceTime(value);
  if (time === null) throw new Error('Invalid IMO timestamp');
  return time;
}

export function parseRegionalForecast(body: unknown, code: string, retrievedAt: Date): RegionalAvalancheForecast {
  if (!isRecord(body)) throw new Error('Invalid IMO forecast object');
  if (body.regionId !== code) throw new Error('Mismatched IMO region');
  const issued = readForecastTime(body.createdAt);
  const from = readForecastTime(body.validFrom);
  const to = readForecastTime(body.validTo);
  if (from >= to || issued > to) throw new Error('Invalid IMO validity');
  const regionName = typeof body.regionName === 'string' ? body.regionName.trim() : '';
  if (regionName === '') throw new Error('Missing IMO forecast field');
  if (!isRecord(body.dangers)) throw new Error('Missing IMO forecast field');
  const days: AvalancheDay[] = [];
  for (const [key, value] of Object.entries(body.dangers)) {
    const start = readForecastTime(key);
    if (typeof value !== 'string' || !(value in DANGER_LEVELS)) throw new Error('Unknown IMO danger level');
    const end = start + DAY_MS;
    if (start < to && end > from) days.push({ from: new Date(start), to: new Date(end), level: DANGER_LEVELS[value]! });
  }
  days.sort((a, b) => a.from.getTime() - b.from.getTime());
  return {
    region: code, regionName, issued: new Date(issued), from: new Date(from), to: new Date(to),
    summary: typeof body.keypoints === 'string' ? body.keypoints.trim() : '', days, retrievedAt,
  };
}

/** The days in force at `now`: none before the forecast was issued or after its validity. */
export function daysInForce(forecast: RegionalAvalancheForecast, now: number): AvalancheDay[] {
  if (forecast.issued.getTime() > now || forecast.to.getTime() <= now) return [];
  return forecast.days.filter((day) => day.to.getTime() > now && day.from.getTime() < forecast.to.getTime());
}
