// The Environment Agency's measurements at the station nearest the place,
// through the same-origin relay. Both requests share one 5 s time limit.
import { isRecord } from '../../core/helpers';
import { greatCircleDistanceKm } from '../../core/locations';
import { levelOf, ustIndex, type AirQualityLocation, type AirQualitySnapshot } from './air-quality-model';

type Fetch = (input: string, init?: RequestInit) => Promise<Response>;
export const UST_TIMEOUT_MS = 5000;
const VALUE_MEMBERS = ['value', 'Value', 'last', 'latest', 'concentration', 'measurement'] as const;

/** A number, a numeric text, or an object read through its value members (or its newest reading "0"); never ids or times. */
export function readableNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string') {
    const text = value.trim().replace(',', '.');
    const number = text === '' ? Number.NaN : Number(text);
    return Number.isFinite(number) ? number : null;
  }
  if (!isRecord(value)) return null;
  for (const member of [...VALUE_MEMBERS, '0']) {
    if (member in value) {
      const read = readableNumber(value[member]);
      if (read !== null) return read;
    }
  }
  return null;
}

const firstText = (record: Record<string, unknown>, keys: readonly string[]): string | null => {
  for (const key of keys) {
    const value = record[key];
    if (typeof value === 'string' && value.trim() !== '') return value.trim();
    if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  }
  return null;
};
const firstNumber = (record: Record<string, unknown>, keys: readonly string[]): number | null => {
  for (const key of keys) {
    const value = readableNumber(record[key]);
    if (value !== null) return value;
  }
  return null;
};

interface Station { id: string; name: string; latitude: number; longitude: number }

function readStations(body: unknown): Station[] {
  const entries: [string | null, unknown][] = Array.isArray(body) ? body.map((entry) => [null, entry]) : isRecord(body) ? Object.entries(body) : [];
  const stations: Station[] = [];
  for (const [key, entry] of entries) {
    if (!isRecord(entry)) continue;
    const id = firstText(entry, ['local_id', 'localId', 'id', 'station_id']) ?? key;
    const latitude = firstNumber(entry, ['latitude', 'lat', 'y']);
    const longitude = firstNumber(entry, ['longitude', 'lon', 'lng', 'x']);
    if (!id || latitude === null || longitude === null) continue;
    stations.push({ id, name: firstText(entry, ['name', 'station_name', 'title']) ?? id, latitude, longitude });
  }
  return stations;
}

function measurementOf(latest: unknown, id: string): Record<string, unknown> | null {
  if (!isRecord(latest)) return null;
  if (isRecord(latest[id])) return latest[id] as Record<string, unknown>;
  for (const entry of Object.values(latest)) if (isRecord(entry) && firstText(entry, ['local_id', 'localId', 'id']) === id) return entry;
  return null;
}

function pollutant(measurement: Record<string, unknown>, names: readonly string[]): number | null {
  const parameters = isRecord(measurement.parameters) ? measurement.parameters : measurement;
  const wanted = names.map((name) => name.toLowerCase().replace(/_/g, ''));
  const key = Object.keys(parameters).find((member) => wanted.includes(member.toLowerCase().replace(/_/g, '')));
  if (key === undefined) return null;
  const value = readableNumber(parameters[key]);
  return value === null ? null : Math.max(0, value);
}

export class UstAirQualityProvider {
  readonly id = 'ust-air-quality';

  constructor(private readonly fetchFn: Fetch = (input, init) => fetch(input, init), private readonly now: () => Date = () => new Date()) {}

  async getAirQuality(location: AirQualityLocation, signal?: AbortSignal): Promise<AirQualitySnapshot> {
    const abort = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, UST_TIMEOUT_MS);
    const onAbort = () => abort.abort();
    signal?.addEventListener('abort', onAbort);
    try {
      const get = async (path: string, label: string): Promise<unknown> => {
        const response = await this.fetchFn(path, { headers: { Accept: 'application/json' }, signal: abort.signal });
        if (!response.ok) throw new Error(`UST ${label} request failed (${response.status}).`);
        return response.json();
      };
      const [stationsBody, latest] = await Promise.all([get('/api/ust/aq/a/getStations', 'stations'), get('/api/ust/aq/a/getLatest', 'latest')]);
      const candidates = readStations(stationsBody).filter((station) => measurementOf(latest, station.id) !== null);
      if (candidates.length === 0) throw new Error('UST air quality response contains no usable stations.');
      let nearest = candidates[0]!;
      let distance = Number.POSITIVE_INFINITY;
      for (const station of candidates) {
        const km = greatCircleDistanceKm(location.latitude, location.longitude, station.latitude, station.longitude);
        if (km < distance) { nearest = station; distance = km; }
      }
      const measurement = measurementOf(latest, nearest.id)!;
      const values = {
        pm25: pollutant(measurement, ['PM2.5', 'PM25', 'PM2_5']),
        pm10: pollutant(measurement, ['PM10']),
        nitrogenDioxide: pollutant(measurement, ['NO2']),
        ozone: pollutant(measurement, ['O3']),
      };
      const index = ustIndex(values);
      if (index === null) throw new Error('UST air quality response contains no usable measurements.');
      return {
        providerId: this.id, generatedAt: this.now(), locationId: location.locationId, locationName: location.locationName,
        stationId: nearest.id, stationName: nearest.name, stationDistanceKm: distance,
        europeanAqi: index, level: levelOf(index), ...values,
      };
    } catch (error) {
      if (timedOut) throw new Error(`UST air quality timed out after ${UST_TIMEOUT_MS} ms.`);
      throw error;
    } finally {
      clearTimeout(timer);
      signal?.removeEventListener('abort', onAbort);
    }
  }
}
