// Which station to show: the nearest active one to the scene's location, or
// the one the user chose; and the stored choice itself.

import { greatCircleDistanceKm } from '../../core/locations';
import { DEFAULT_SELECTION, type Origin, type RoadWeatherStation, type StationResolution, type StationSelection } from './types';

const TIE_KM = 1e-9;

function validOrigin(origin: Origin | null | undefined): origin is Origin {
  if (!origin) return false;
  const { latitude, longitude } = origin;
  return Number.isFinite(latitude) && Number.isFinite(longitude)
    && latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

export function nearestStation(
  stations: readonly RoadWeatherStation[],
  origin: Origin | null,
): { station: RoadWeatherStation; distanceKm: number } | null {
  if (!validOrigin(origin)) return null;
  let best: { station: RoadWeatherStation; distanceKm: number } | null = null;
  for (const station of stations) {
    if (!station.active) continue;
    const distanceKm = greatCircleDistanceKm(origin.latitude, origin.longitude, station.latitude, station.longitude);
    if (!Number.isFinite(distanceKm)) continue;
    if (!best || distanceKm < best.distanceKm - TIE_KM
      || (Math.abs(distanceKm - best.distanceKm) <= TIE_KM && station.id < best.station.id)) {
      best = { station, distanceKm };
    }
  }
  return best;
}

export function normaliseSelection(value: unknown): StationSelection {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return { ...DEFAULT_SELECTION };
  const record = value as Record<string, unknown>;
  if (record.mode !== 'manual') return { mode: 'automatic', manualStationId: null };
  const id = typeof record.manualStationId === 'string' && record.manualStationId.trim() !== '' ? record.manualStationId.trim() : null;
  return { mode: 'manual', manualStationId: id };
}

/** Stored JSON text as a selection; unreadable text is the default. */
export function parseStoredSelection(text: string | null): StationSelection {
  if (text === null) return { ...DEFAULT_SELECTION };
  try {
    return normaliseSelection(JSON.parse(text));
  } catch {
    return { ...DEFAULT_SELECTION };
  }
}

export function resolveSelection(
  selection: StationSelection,
  stations: readonly RoadWeatherStation[],
  origin: Origin | null,
): StationResolution {
  if (selection.mode === 'manual') {
    const id = selection.manualStationId;
    const station = id === null ? undefined : stations.find((candidate) => candidate.active && candidate.id === id);
    return station ? { station, source: 'manual', distanceKm: null } : { station: null, source: 'manual-missing', distanceKm: null };
  }
  const nearest = nearestStation(stations, origin);
  return nearest ? { station: nearest.station, source: 'automatic', distanceKm: nearest.distanceKm } : { station: null, source: 'automatic', distanceKm: null };
}
