// Weather at the checkpoints, from the forecast provider engine. The engine's
// built-in record is not data about a checkpoint: it is never asked, and an
// answer from it is dropped, so the checkpoint counts as missing.

import type { JourneyCheckpoint, JourneyRoute } from '../journey/model';
import type { WeatherCondition, WeatherSnapshot } from '../../weather/model';
import { MOCK_PROVIDER_ID } from '../../weather/providers';
import { freshnessOf, isoOrNull } from './freshness';
import type { Confidence, JourneyWeather, WeatherSourceRecord } from './records';
import { haversineMeters } from './route-geometry';
import { WEATHER_EXACT_TOLERANCE_METERS, WEATHER_FRESHNESS_LIMIT_MS, WEATHER_PROXIMITY_TOLERANCE_METERS } from './settings';

export interface WeatherRecordSource {
  getWeatherRecords(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<readonly WeatherSourceRecord[]>;
}

/** What the journey asks of the engine: current weather at a place. */
export interface CurrentWeatherEngine {
  fetchCurrentWeather(options: {
    latitude: number; longitude: number; locationId: string; name: string; signal?: AbortSignal;
  }): Promise<{ providerId: string; snapshot: WeatherSnapshot }>;
}

const DESCRIPTIONS: Readonly<Record<WeatherCondition, string>> = {
  clear: 'Heiðskírt',
  'partly-cloudy': 'Skýjað að hluta',
  cloudy: 'Skýjað',
  fog: 'Þoka',
  rain: 'Rigning',
  snow: 'Snjókoma',
  storm: 'Stormur',
};

export class LiveWeatherRecords implements WeatherRecordSource {
  constructor(private readonly engine: CurrentWeatherEngine) {}

  async getWeatherRecords(_route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[], signal?: AbortSignal): Promise<WeatherSourceRecord[]> {
    const answers = await Promise.allSettled(checkpoints.map((c) =>
      this.engine.fetchCurrentWeather({ latitude: c.latitude, longitude: c.longitude, locationId: c.id, name: c.name, signal })));
    if (signal?.aborted) throw signal.reason ?? new Error('Journey weather request was aborted.');
    const records: WeatherSourceRecord[] = [];
    answers.forEach((answer, index) => {
      if (answer.status !== 'fulfilled' || answer.value.providerId === MOCK_PROVIDER_ID) return;
      const checkpoint = checkpoints[index]!;
      const { snapshot, providerId } = answer.value;
      const observedAt = isoOrNull(snapshot.observedAt);
      records.push({
        sourceId: null,
        checkpointId: checkpoint.id,
        requestedLocation: { latitude: checkpoint.latitude, longitude: checkpoint.longitude },
        reportedLocation: Number.isFinite(snapshot.location.latitude) && Number.isFinite(snapshot.location.longitude)
          ? { latitude: snapshot.location.latitude, longitude: snapshot.location.longitude }
          : null,
        temperatureCelsius: Number.isFinite(snapshot.temperatureCelsius) ? snapshot.temperatureCelsius : null,
        windSpeedMs: snapshot.windSpeedMetersPerSecond,
        windDirectionDegrees: snapshot.windDirectionDegrees,
        windGustMs: snapshot.windGustMetersPerSecond ?? null,
        precipitationMm: snapshot.precipitationIntensity,
        visibilityMeters: snapshot.visibilityMeters,
        weatherDescription: snapshot.condition ? DESCRIPTIONS[snapshot.condition] : null,
        timeBasis: 'observed',
        validAt: observedAt,
        observedOrFetchedAt: observedAt,
        source: providerId,
      });
    });
    return records;
  }
}

function confidenceOf(record: WeatherSourceRecord): Confidence {
  if (record.reportedLocation === null) return 'confirmed';
  const distance = haversineMeters(record.requestedLocation, record.reportedLocation);
  if (distance <= WEATHER_EXACT_TOLERANCE_METERS) return 'confirmed';
  return distance <= WEATHER_PROXIMITY_TOLERANCE_METERS ? 'probable' : 'possible';
}

export function toJourneyWeather(records: readonly WeatherSourceRecord[], checkpoints: readonly JourneyCheckpoint[], now: number): JourneyWeather[] {
  const weather: JourneyWeather[] = [];
  for (const record of records) {
    const checkpoint = checkpoints.find((c) => c.id === record.checkpointId);
    if (!checkpoint) continue;
    const position = record.reportedLocation ?? record.requestedLocation;
    weather.push({
      id: `weather-${record.source}-${record.checkpointId}${record.sourceId ? `-${record.sourceId}` : ''}`,
      checkpointId: record.checkpointId,
      routePositionMeters: checkpoint.routePositionMeters,
      latitude: position.latitude,
      longitude: position.longitude,
      timeBasis: record.timeBasis,
      validAt: record.validAt,
      fetchedAt: record.observedOrFetchedAt ?? new Date(now).toISOString(),
      temperatureCelsius: record.temperatureCelsius,
      windSpeedMs: record.windSpeedMs,
      windDirectionDegrees: record.windDirectionDegrees,
      windGustMs: record.windGustMs,
      precipitationMm: record.precipitationMm,
      visibilityMeters: record.visibilityMeters,
      weatherDescription: record.weatherDescription,
      source: record.source,
      sourceId: record.sourceId,
      confidence: confidenceOf(record),
      freshness: freshnessOf(record.observedOrFetchedAt, now, WEATHER_FRESHNESS_LIMIT_MS),
    });
  }
  return weather;
}
