// How far a record may be trusted: its time against now, the state of the
// whole measurement and of each field.

import { sanitiseObservation } from './observation-record';
import {
  MEASUREMENT_FIELDS, PRIMARY_FIELDS,
  type FieldState, type MeasurementField, type MeasurementState, type QualityPolicy, type RoadWeatherObservation, type TimeQuality,
} from './types';

export function assertQualityPolicy(policy: QualityPolicy): void {
  const valid = (value: number): boolean => typeof value === 'number' && Number.isFinite(value) && value >= 0;
  if (!policy || !valid(policy.staleAfterMs) || !valid(policy.futureToleranceMs)) throw new Error('Invalid Vegagerdin quality policy.');
}

export function timeStatusOf(record: RoadWeatherObservation, now: Date, policy: QualityPolicy): TimeQuality {
  assertQualityPolicy(policy);
  const nowMs = now instanceof Date ? now.getTime() : Number.NaN;
  if (record.timeStatus === 'invalid' || !Number.isFinite(nowMs)) return 'invalid';
  if (!record.observedAt) return 'untimed';
  const at = record.observedAt.getTime();
  if (!Number.isFinite(at) || at > nowMs + policy.futureToleranceMs) return 'invalid';
  if (at < nowMs - policy.staleAfterMs) return 'stale';
  return 'current';
}

export function hasPrimaryMeasurement(record: RoadWeatherObservation): boolean {
  return PRIMARY_FIELDS.some((field) => record[field] !== null && record[field] !== undefined);
}

export function measurementStateOf(record: RoadWeatherObservation | null, now: Date, policy: QualityPolicy): MeasurementState {
  if (!record) return 'unavailable';
  const clean = sanitiseObservation(record);
  const time = timeStatusOf(clean, now, policy);
  const selection = clean.selectionIssues ?? [];
  if (time === 'invalid' || clean.qualityIssues.length > 0
    || selection.includes('newer-conflicting-records') || selection.includes('rejected-newer-invalid-record')) return 'invalid';
  if (selection.includes('rejected-newer-unavailable-record') || !hasPrimaryMeasurement(clean)) return 'unavailable';
  return time;
}

export function fieldStatesOf(record: RoadWeatherObservation | null): Record<MeasurementField, FieldState> {
  const clean = record ? sanitiseObservation(record) : null;
  const conflicting = clean?.qualityIssues.includes('conflicting-records') ?? false;
  const states = {} as Record<MeasurementField, FieldState>;
  for (const field of MEASUREMENT_FIELDS) {
    if (!clean) states[field] = 'unavailable';
    else if (conflicting || clean.qualityIssues.includes(field)) states[field] = 'invalid';
    else states[field] = clean[field] !== null ? 'valid' : 'unavailable';
  }
  return states;
}
