// One live-feed entry as an observation record, and the sanitising every use
// of a record goes through: the fingerprint of the raw values, then every
// implausible value removed and named in `qualityIssues`.

import { isRecord } from '../../core/helpers';
import { firstPresent, hasKey, readCount, readMeasurement, readText } from './feed-values';
import { readObservationTime } from './observation-time';
import {
  FIELD_RANGES, MEASUREMENT_FIELDS, UNKNOWN_STATION_ID, UNKNOWN_STATION_NAME,
  type MeasurementField, type RoadWeatherObservation,
} from './types';

/** The member of an object field (wind, windDirection), else the plain keys; an object in a plain position is no value. */
function nested(record: Record<string, unknown>, objectKey: string, member: string, plainKeys: readonly string[]): unknown {
  const holder = record[objectKey];
  if (isRecord(holder) && hasKey(holder, member)) return holder[member];
  const value = firstPresent(record, [objectKey, ...plainKeys]);
  return isRecord(value) ? null : value;
}

/** The station id a feed entry carries, read as the record would read it. */
export function feedStationId(record: Record<string, unknown>): string {
  return readText(firstPresent(record, ['id', 'Nr', 'NR', 'IDSTOD'])) ?? UNKNOWN_STATION_ID;
}

export function normaliseFeedRecord(record: Record<string, unknown>): RoadWeatherObservation {
  const time = readObservationTime(firstPresent(record, ['lastUpdate', 'date', 'Dags', 'DAGS']));
  const direction = record.windDirection;
  const directionText = isRecord(direction) && hasKey(direction, 'description')
    ? direction.description
    : firstPresent(record, ['VindattAsc', 'VINDATT_ASC']);
  return sanitiseObservation({
    ...time,
    stationId: feedStationId(record),
    stationName: readText(firstPresent(record, ['name', 'Nafn', 'NAFN'])) ?? UNKNOWN_STATION_NAME,
    airTemperatureC: readMeasurement(firstPresent(record, ['temperature', 'Hiti', 'HITI'])),
    roadTemperatureC: readMeasurement(firstPresent(record, ['roadTemperature', 'Veghiti', 'VEGHITI'])),
    windSpeedMs: readMeasurement(nested(record, 'wind', 'speed', ['Vindhradi', 'VINDHRADI'])),
    windGustMs: readMeasurement(nested(record, 'wind', 'gust', ['windGust', 'Vindhvida', 'VINDHVIDA'])),
    humidityPercent: readMeasurement(firstPresent(record, ['humidity', 'Raki', 'RAKI'])),
    windDirectionDeg: readMeasurement(nested(record, 'windDirection', 'degrees', ['Vindatt', 'VINDATT'])),
    dewPointC: readMeasurement(firstPresent(record, ['dewPoint', 'Daggarmark', 'DAGGARMARK'])),
    windDirectionText: readText(directionText),
    traffic10Min: readCount(firstPresent(record, ['traffic', 'Umf10Min', 'UMF_10MIN'])),
    trafficTotal: readCount(firstPresent(record, ['trafficFromMidnight', 'UmfSum', 'UMF_SUM'])),
    statusText: readText(firstPresent(record, ['Texti', 'TEXTI'])),
    qualityIssues: [],
  });
}

function fingerprintOf(record: RoadWeatherObservation): string {
  return JSON.stringify(MEASUREMENT_FIELDS.map((field) => {
    const value = record[field];
    if (value === null || value === undefined) return null;
    return Number.isFinite(value) ? value : String(value);
  }));
}

function rejected(field: MeasurementField, value: number | null): boolean {
  if (value === null || value === undefined) return false;
  const [low, high] = FIELD_RANGES[field];
  return !Number.isFinite(value) || value < low || value > high;
}

/** Idempotent: a field once named in `qualityIssues` stays empty. */
export function sanitiseObservation(record: RoadWeatherObservation): RoadWeatherObservation {
  const result: RoadWeatherObservation = { ...record, measurementFingerprint: record.measurementFingerprint ?? fingerprintOf(record) };
  const issues = new Set(record.qualityIssues ?? []);
  for (const field of MEASUREMENT_FIELDS) {
    if (issues.has(field) || rejected(field, record[field])) {
      result[field] = null;
      issues.add(field);
    }
  }
  result.qualityIssues = [...issues].sort();
  return result;
}
