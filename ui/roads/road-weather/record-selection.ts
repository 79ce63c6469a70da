// Which of a station's feed records may be shown: the newest usable one, with
// what was passed over on the way said in `selectionIssues`. Two records of
// one station and time that disagree are never trusted.

import { sanitiseObservation } from './observation-record';
import { hasPrimaryMeasurement, measurementStateOf, timeStatusOf } from './observation-quality';
import { MEASUREMENT_FIELDS, type QualityPolicy, type RoadWeatherObservation, type SelectionIssue } from './types';

const timeOf = (record: RoadWeatherObservation): number | null => {
  const ms = record.observedAt?.getTime();
  return ms !== undefined && Number.isFinite(ms) ? ms : null;
};

function signature(record: RoadWeatherObservation): string {
  return JSON.stringify([
    record.stationName,
    record.measurementFingerprint,
    MEASUREMENT_FIELDS.map((field) => record[field]),
    JSON.stringify(record.qualityIssues),
  ]);
}

function sortNewestFirst(records: readonly RoadWeatherObservation[]): RoadWeatherObservation[] {
  const keyed = records.map((record) => ({ record, time: timeOf(record), text: JSON.stringify(record) }));
  keyed.sort((a, b) => {
    if (a.time !== b.time) {
      if (a.time === null) return 1;
      if (b.time === null) return -1;
      return b.time - a.time;
    }
    return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
  });
  return keyed.map((entry) => entry.record);
}

/** The records that share their station and time with a record of other values. */
function conflictingRecords(records: readonly RoadWeatherObservation[]): Set<RoadWeatherObservation> {
  const groups = new Map<string, RoadWeatherObservation[]>();
  for (const record of records) {
    const time = timeOf(record);
    if (time === null) continue;
    const key = `${record.stationId}\u0000${time}`;
    const group = groups.get(key);
    if (group) group.push(record);
    else groups.set(key, [record]);
  }
  const conflicting = new Set<RoadWeatherObservation>();
  for (const group of groups.values()) {
    const first = signature(group[0]!);
    if (group.some((record) => signature(record) !== first)) for (const record of group) conflicting.add(record);
  }
  return conflicting;
}

const distinctTimes = (records: readonly RoadWeatherObservation[]): string[] =>
  [...new Set(records.map((record) => timeOf(record)!))].sort((a, b) => a - b).map((ms) => new Date(ms).toISOString());

export function selectObservation(records: readonly RoadWeatherObservation[], now: Date, policy: QualityPolicy): RoadWeatherObservation | null {
  if (records.length === 0) return null;
  const sorted = sortNewestFirst(records.map(sanitiseObservation));
  const conflicting = conflictingRecords(sorted);
  const status = new Map(sorted.map((record) => [record, timeStatusOf(record, now, policy)]));
  const usable = (record: RoadWeatherObservation): boolean =>
    !conflicting.has(record) && hasPrimaryMeasurement(record) && !record.qualityIssues.includes('conflicting-records');
  const timed = (record: RoadWeatherObservation): boolean => status.get(record) === 'current' || status.get(record) === 'stale';

  const chosen = sorted.find((record) => usable(record) && timed(record))
    ?? sorted.find((record) => usable(record) && status.get(record) === 'untimed')
    ?? sorted[0]!;

  if (conflicting.has(chosen)) {
    const emptied: RoadWeatherObservation = { ...chosen, qualityIssues: [...new Set([...chosen.qualityIssues, 'conflicting-records'])].sort() };
    for (const field of MEASUREMENT_FIELDS) emptied[field] = null;
    delete emptied.selectionIssues;
    delete emptied.conflictingTimes;
    delete emptied.rejectedNewerTimes;
    delete emptied.unavailableNewerTimes;
    return emptied;
  }

  const chosenTime = timeOf(chosen);
  const newer = (record: RoadWeatherObservation): boolean => {
    const time = timeOf(record);
    return time !== null && (chosenTime === null || time > chosenTime);
  };
  const conflictingTimes = distinctTimes(sorted.filter((record) => conflicting.has(record) && newer(record)));
  const rejected = sorted.filter((record) => !conflicting.has(record) && !usable(record) && timed(record) && newer(record));
  const rejectedNewerTimes = distinctTimes(rejected.filter((record) => measurementStateOf(record, now, policy) === 'invalid'));
  const unavailableNewerTimes = distinctTimes(rejected.filter((record) => measurementStateOf(record, now, policy) === 'unavailable'));

  const selectionIssues: SelectionIssue[] = [];
  if (sorted.some((record) => record !== chosen && measurementStateOf(record, now, policy) === 'invalid')) selectionIssues.push('rejected-invalid-record');
  if (conflictingTimes.length > 0) selectionIssues.push('newer-conflicting-records');
  if (rejectedNewerTimes.length > 0) selectionIssues.push('rejected-newer-invalid-record');
  if (unavailableNewerTimes.length > 0) selectionIssues.push('rejected-newer-unavailable-record');
  return { ...chosen, selectionIssues, conflictingTimes, rejectedNewerTimes, unavailableNewerTimes };
}
