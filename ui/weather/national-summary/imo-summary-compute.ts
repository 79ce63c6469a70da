// The day's extremes across Iceland from the IMO's hourly and 10-minute
// observations, already filtered to today's window.
import { MINUTE_MS } from '../../core/time';
import type { DailyExtremes, Extreme, NationalSummary, StationDetail } from './national-summary-types';
import { observationTime, observationValue, stationIdOf, windChillCelsius } from './observation-values';

type Observation = Record<string, unknown>;

export const IMO_SUMMARY_PROVIDER_ID = 'imo-observations-national-summary';

interface Reading {
  id: string;
  name: string;
  time: Date;
  observation: Observation;
}

interface Precipitation {
  id: string;
  name: string;
  value: number;
  time: Date;
}

function readingsOf(observations: readonly Observation[], names: ReadonlyMap<string, string>): Reading[] {
  const readings: Reading[] = [];
  for (const observation of observations) {
    const id = stationIdOf(observation);
    const time = observationTime(observation);
    if (!id || !time) continue;
    const own = typeof observation.name === 'string' ? observation.name.trim() : '';
    readings.push({ id, name: own || names.get(id) || `Veðurstöð ${id}`, time, observation });
  }
  return readings;
}

function extreme(readings: readonly Reading[], value: (reading: Reading) => number | null, higher: boolean): { reading: Reading; value: number } | null {
  let best: { reading: Reading; value: number } | null = null;
  for (const reading of readings) {
    const v = value(reading);
    if (v === null) continue;
    if (!best || (higher ? v > best.value : v < best.value)) best = { reading, value: v };
  }
  return best;
}

const asExtreme = (found: { reading: Reading; value: number } | null): Extreme | null =>
  found ? { locationId: found.reading.id, locationName: found.reading.name, value: found.value } : null;

/** The newest reading's time, without an array of every reading's time for Math.max(...). */
function latestTime(readings: readonly { time: Date }[]): number {
  let latest = -Infinity;
  for (const reading of readings) latest = Math.max(latest, reading.time.getTime());
  return latest;
}

function byStation(readings: readonly Reading[]): Map<string, Reading[]> {
  const groups = new Map<string, Reading[]>();
  for (const reading of readings) {
    const list = groups.get(reading.id);
    if (list) list.push(reading);
    else groups.set(reading.id, [reading]);
  }
  for (const list of groups.values()) list.sort((a, b) => a.time.getTime() - b.time.getTime());
  return groups;
}

function currentPrecipitation(readings: readonly Reading[]): Precipitation[] {
  const counted = readings.filter((reading) => observationValue(reading.observation, 'r_raw') !== null);
  if (counted.length === 0) return [];
  const newest = latestTime(counted);
  const result: Precipitation[] = [];
  for (const list of byStation(counted).values()) {
    if (list.length < 2) continue;
    const [before, last] = list.slice(-2) as [Reading, Reading];
    const interval = last.time.getTime() - before.time.getTime();
    if (interval < 5 * MINUTE_MS || interval > 15 * MINUTE_MS) continue;
    if (newest - last.time.getTime() > 20 * MINUTE_MS) continue;
    const value = observationValue(last.observation, 'r_raw')! - observationValue(before.observation, 'r_raw')!;
    // A counter that was reset reads negative: no usable interval.
    if (!(value >= 0 && value < 100)) continue;
    result.push({ id: last.id, name: last.name, value: Math.round(value * 1000) / 1000, time: last.time });
  }
  return result;
}

function largestChange(readings: readonly Reading[]): Extreme | null {
  let best: Extreme | null = null;
  for (const list of byStation(readings.filter((reading) => observationValue(reading.observation, 't') !== null)).values()) {
    for (let index = 1; index < list.length; index += 1) {
      const earlier = list[index - 1]!;
      const later = list[index]!;
      const gap = later.time.getTime() - earlier.time.getTime();
      if (gap < 45 * MINUTE_MS || gap > 75 * MINUTE_MS) continue;
      const change = Math.round((observationValue(later.observation, 't')! - observationValue(earlier.observation, 't')!) * 1000) / 1000;
      if (!best || Math.abs(change) > Math.abs(best.value)) best = { locationId: later.id, locationName: later.name, value: change };
    }
  }
  return best;
}

function stationDetails(hourly: readonly Reading[], precipitation: readonly Precipitation[]): StationDetail[] {
  const details: StationDetail[] = [];
  const rain = new Map(precipitation.map((entry) => [entry.id, entry]));
  for (const list of byStation(hourly).values()) {
    const latest = list[list.length - 1]!;
    const detail: StationDetail = { locationId: latest.id, locationName: latest.name, observedAt: latest.time };
    const set = (key: keyof StationDetail, field: 't' | 'f' | 'fg' | 'rh' | 'p') => {
      const value = observationValue(latest.observation, field);
      if (value !== null) (detail as unknown as Record<string, unknown>)[key] = value;
    };
    set('temperatureCelsius', 't');
    set('windSpeedMetersPerSecond', 'f');
    set('gustMetersPerSecond', 'fg');
    set('humidityPercent', 'rh');
    set('pressureHectopascals', 'p');
    const current = rain.get(latest.id);
    if (current) {
      detail.precipitationMillimeters = current.value;
      detail.precipitationObservedAt = current.time;
    }
    details.push(detail);
  }
  const known = new Set(details.map((detail) => detail.locationId));
  for (const entry of precipitation) {
    if (known.has(entry.id)) continue;
    details.push({ locationId: entry.id, locationName: entry.name, observedAt: entry.time, precipitationMillimeters: entry.value, precipitationObservedAt: entry.time });
  }
  return details;
}

/** Computes the summary; throws the IMO provider's short errors when an extreme cannot be had. */
export function computeImoSummary(hourlyObservations: readonly Observation[], tenMinuteObservations: readonly Observation[], missingRegions: readonly string[] = []): NationalSummary {
  const names = new Map<string, string>();
  for (const observation of hourlyObservations) {
    const id = stationIdOf(observation);
    const name = typeof observation.name === 'string' ? observation.name.trim() : '';
    if (id && name && !names.has(id)) names.set(id, name);
  }
  const hourly = readingsOf(hourlyObservations, names);
  const tenMinute = readingsOf(tenMinuteObservations, names);
  const precipitation = currentPrecipitation(tenMinute);
  let wettest: Precipitation | null = null;
  for (const entry of precipitation) if (!wettest || entry.value > wettest.value) wettest = entry;
  if (!wettest) throw new Error('IMO 10-minute observations did not contain a usable current precipitation interval.');

  const warmest = extreme(hourly, (r) => observationValue(r.observation, 'tx') ?? observationValue(r.observation, 't'), true);
  const coldest = extreme(hourly, (r) => observationValue(r.observation, 'tn') ?? observationValue(r.observation, 't'), false);
  if (!warmest || !coldest) throw new Error('IMO hourly observations did not contain a usable national extreme.');
  const windiestFound = extreme(hourly, (r) => observationValue(r.observation, 'fx') ?? observationValue(r.observation, 'f'), true);
  if (!windiestFound) throw new Error('IMO hourly observations did not contain a usable national wind extreme.');
  const windiest: Extreme = asExtreme(windiestFound)!;
  const gust = observationValue(windiestFound.reading.observation, 'fg');
  if (gust !== null) windiest.gustMetersPerSecond = gust;

  const wettestExtreme: Extreme = { locationId: wettest.id, locationName: wettest.name, value: wettest.value };
  const dailyExtremes: DailyExtremes = {
    strongestGust: asExtreme(extreme(hourly, (r) => observationValue(r.observation, 'fg'), true)),
    precipitationNow: wettestExtreme,
    highestHumidity: asExtreme(extreme(hourly, (r) => observationValue(r.observation, 'rh'), true)),
    lowestWindChill: asExtreme(extreme(hourly, (r) => {
      const t = observationValue(r.observation, 't');
      const f = observationValue(r.observation, 'f');
      return t === null || f === null ? null : windChillCelsius(t, f);
    }, false)),
    largestTemperatureChange: largestChange(hourly),
  };
  return {
    providerId: IMO_SUMMARY_PROVIDER_ID,
    generatedAt: new Date(Math.max(latestTime(hourly), latestTime(tenMinute))),
    warmest: asExtreme(warmest),
    coldest: asExtreme(coldest),
    windiest,
    wettest: wettestExtreme,
    dailyExtremes,
    stationDetails: stationDetails(hourly, precipitation),
    ...(missingRegions.length > 0 ? { missingRegions: [...missingRegions] } : {}),
  };
}
