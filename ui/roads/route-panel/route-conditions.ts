// What the panel fetches: current weather at every checkpoint (the forecast
// provider engine) and the official road status of every stretch (the
// road-status provider), all at once; single failures stay in their record.
import { errorText, isAbortError } from '../../core/helpers';
import type { EngineResult } from '../../weather/providers';
import type { WeatherCondition } from '../../weather/model';
import { MOCK_PROVIDER_ID } from '../../weather/providers';
import { roadIdentityKey, type RoadIdentity, type RoadStatusLevel, type RoadStatusSegment } from '../road-weather';
import type { FixedRoute, RouteCheckpoint, RouteStretch } from './fixed-route';

export interface CheckpointWeather {
  checkpointId: string;
  status: 'ready' | 'error';
  providerId: string | null;
  usedFallback: boolean;
  /** True when the answer is the built-in record, not a reading of any service. */
  builtIn: boolean;
  observedAt: Date | null;
  condition: WeatherCondition | null;
  temperatureCelsius: number | null;
  precipitationMm: number | null;
  windSpeedMs: number | null;
  windDirectionDegrees: number | null;
  humidity: number | null;
  visibilityMeters: number | null;
  error: string | null;
}

export interface StretchRoadStatus {
  routeSegmentId: string;
  status: 'ready' | 'unavailable' | 'error';
  roadNumber: string | null;
  roadSection: string | null;
  roadSections: readonly string[];
  level: RoadStatusLevel | null;
  conditionText: string | null;
  recordedAt: Date | null;
  sourceSegmentIds: readonly string[];
  error: string | null;
}

export interface CurrentWeatherSource {
  fetchCurrentWeather(options: { latitude: number; longitude: number; locationId: string; name: string; signal?: AbortSignal }): Promise<EngineResult>;
}

export interface RoadStatusSource {
  getForStation(station: RoadIdentity, signal?: AbortSignal): Promise<RoadStatusSegment[]>;
}

const rethrowAbort = (error: unknown, signal: AbortSignal | undefined): void => {
  if (isAbortError(error) || signal?.aborted) throw error;
};

export async function fetchCheckpointWeather(source: CurrentWeatherSource, checkpoint: RouteCheckpoint, signal?: AbortSignal): Promise<CheckpointWeather> {
  try {
    const result = await source.fetchCurrentWeather({ latitude: checkpoint.latitude, longitude: checkpoint.longitude, locationId: checkpoint.id, name: checkpoint.name, signal });
    const snapshot = result.snapshot;
    return {
      checkpointId: checkpoint.id,
      status: 'ready',
      providerId: result.providerId,
      usedFallback: result.usedFallback,
      builtIn: result.providerId === MOCK_PROVIDER_ID,
      observedAt: snapshot.observedAt,
      condition: snapshot.condition,
      temperatureCelsius: snapshot.temperatureCelsius,
      precipitationMm: snapshot.precipitationIntensity,
      windSpeedMs: snapshot.windSpeedMetersPerSecond,
      windDirectionDegrees: snapshot.windDirectionDegrees,
      humidity: snapshot.humidity,
      visibilityMeters: snapshot.visibilityMeters,
      error: null,
    };
  } catch (error) {
    rethrowAbort(error, signal);
    return {
      checkpointId: checkpoint.id, status: 'error', providerId: null, usedFallback: false, builtIn: false, observedAt: null,
      condition: null, temperatureCelsius: null, precipitationMm: null, windSpeedMs: null, windDirectionDegrees: null,
      humidity: null, visibilityMeters: null, error: errorText(error),
    };
  }
}

/** Worst first wins; equal levels keep the first segment. */
const LEVEL_RANK: Readonly<Record<RoadStatusLevel, number>> = { open: 0, unknown: 1, restricted: 2, difficult: 3, impassable: 4, closed: 5 };

export function stretchSections(stretch: RouteStretch): string[] {
  const listed = [...new Set(stretch.roadSections.map((section) => section.trim()).filter((section) => section !== ''))];
  if (listed.length > 0) return listed;
  const single = stretch.roadSection?.trim();
  return single ? [single] : [];
}

export async function fetchStretchRoadStatus(source: RoadStatusSource, stretch: RouteStretch, signal?: AbortSignal): Promise<StretchRoadStatus> {
  const sections = stretchSections(stretch);
  const roadNumber = stretch.roadNumber?.trim() || null;
  const base = { routeSegmentId: stretch.id, roadNumber, roadSection: sections.length === 1 ? sections[0]! : null, roadSections: sections };
  const empty = { level: null, conditionText: null, recordedAt: null, sourceSegmentIds: [] };
  if (roadNumber === null || sections.length === 0) return { ...base, ...empty, status: 'unavailable', error: null };
  try {
    const answers = await Promise.all(sections.map(async (section) => {
      const segments = await source.getForStation({ roadNumber, roadSection: section }, signal);
      // Only what the layer says about this very section decides it.
      return segments.filter((segment) => roadIdentityKey(segment.roadNumber) === roadIdentityKey(roadNumber)
        && roadIdentityKey(segment.roadSection) === roadIdentityKey(section));
    }));
    const segments = answers.flat();
    // A section the layer said nothing about is not known to be open.
    const unreported = answers.some((answer) => answer.length === 0);
    let worst: RoadStatusSegment | null = null;
    for (const segment of segments) if (!worst || LEVEL_RANK[segment.level] > LEVEL_RANK[worst.level]) worst = segment;
    const level: RoadStatusLevel = !worst ? 'unknown' : unreported && worst.level === 'open' ? 'unknown' : worst.level;
    return {
      ...base,
      status: 'ready',
      level,
      conditionText: level === worst?.level ? worst.conditionText || null : null,
      recordedAt: level === worst?.level ? worst.recordedAt : null,
      sourceSegmentIds: segments.map((segment) => segment.segmentId),
      error: null,
    };
  } catch (error) {
    rethrowAbort(error, signal);
    return { ...base, ...empty, status: 'error', error: errorText(error) };
  }
}

export interface RouteConditions {
  weather: CheckpointWeather[];
  roads: StretchRoadStatus[];
}

export async function fetchRouteConditions(route: FixedRoute, weather: CurrentWeatherSource, roads: RoadStatusSource, signal?: AbortSignal): Promise<RouteConditions> {
  const [weatherResults, roadResults] = await Promise.all([
    Promise.all(route.checkpoints.map((checkpoint) => fetchCheckpointWeather(weather, checkpoint, signal))),
    Promise.all(route.stretches.map((stretch) => fetchStretchRoadStatus(roads, stretch, signal))),
  ]);
  return { weather: weatherResults, roads: roadResults };
}
