// The demonstration records: a slippery patch at Borgarnes, a closure at
// Blönduós, weather at the demonstration checkpoints and two warnings, timed
// relative to the moment they are asked for.

import type { JourneyCheckpoint, JourneyRoute } from '../journey/model';
import { MINUTE_MS } from '../../core/time';
import type { RoadConditionSourceRecord, WarningSourceRecord, WeatherSourceRecord } from './records';
import type { RoadConditionRecordSet } from './road-conditions';
import type { WarningRecordSource } from './warnings';
import type { WeatherRecordSource } from './weather';

export const DEMO_WEATHER_SOURCE = 'fixture-journey-demo-weather';
export const DEMO_WARNING_SOURCE = 'fixture-journey-demo-warning';

const ago = (now: number, minutes: number): string => new Date(now - minutes * MINUTE_MS).toISOString();

export class DemoJourneyRecords implements WeatherRecordSource, WarningRecordSource {
  constructor(private readonly now: () => number = Date.now) {}

  async getRoadConditionRecords(_route: JourneyRoute): Promise<RoadConditionRecordSet> {
    const now = this.now();
    const record = (sourceId: string, surfaceCode: string, conditionText: string, recorded: number, exported: number,
      latitude: number, longitude: number): RoadConditionSourceRecord => ({
      sourceId, roadNumber: null, roadSection: null, surfaceCode, conditionText, additionalConditionCode: null,
      recordedAt: ago(now, recorded), observedAt: ago(now, exported), location: { latitude, longitude },
    });
    return {
      records: [
        record('demo-halkublettir-borgarnes', 'HALKUBLETTIR', 'Hálkublettir', 15, 10, 64.5383, -21.9206),
        record('demo-vegur-lokadur-blonduos', 'LOKAD', 'Vegur lokaður', 5, 2, 65.66, -20.2808),
      ],
      attributions: [],
    };
  }

  async getWeatherRecords(route: JourneyRoute, checkpoints: readonly JourneyCheckpoint[]): Promise<WeatherSourceRecord[]> {
    const now = this.now();
    const observed = (sourceId: string, checkpointId: string, latitude: number, longitude: number, temperatureCelsius: number,
      windSpeedMs: number, windDirectionDegrees: number, precipitationMm: number, visibilityMeters: number,
      weatherDescription: string, minutes: number): WeatherSourceRecord => ({
      sourceId, checkpointId, requestedLocation: { latitude, longitude }, reportedLocation: null,
      temperatureCelsius, windSpeedMs, windDirectionDegrees, windGustMs: null, precipitationMm, visibilityMeters, weatherDescription,
      timeBasis: 'observed', validAt: ago(now, minutes), observedOrFetchedAt: ago(now, minutes), source: DEMO_WEATHER_SOURCE,
    });
    const records = [
      observed('demo-weather-borgarnes', 'demo-borgarnes', 64.5383, -21.9206, 0.5, 6, 230, 0.5, 7000, 'Rigning', 15),
      observed('demo-weather-bifrost', 'demo-bifrost', 64.7671, -21.551, -1, 7.5, 240, 1, 5000, 'Slydda', 12),
      observed('demo-weather-blonduos', 'demo-blonduos', 65.66, -20.2808, -3.5, 9, 250, 0, 6000, 'Snjókoma', 8),
    ];
    const destination = checkpoints.find((c) => c.type === 'destination');
    if (destination) {
      records.push({
        sourceId: 'demo-weather-akureyri', checkpointId: destination.id,
        requestedLocation: { latitude: 65.6885, longitude: -18.1262 }, reportedLocation: null,
        temperatureCelsius: -5, windSpeedMs: 3, windDirectionDegrees: 300, windGustMs: null, precipitationMm: 0,
        visibilityMeters: 10_000, weatherDescription: 'Léttskýjað', timeBasis: 'forecast',
        validAt: new Date(now + route.estimatedDurationSeconds * 1000).toISOString(),
        observedOrFetchedAt: new Date(now).toISOString(), source: DEMO_WEATHER_SOURCE,
      });
    }
    return records;
  }

  async getOfficialWarningRecords(): Promise<WarningSourceRecord[]> {
    const now = this.now();
    const at = (minutes: number): string => new Date(now + minutes * MINUTE_MS).toISOString();
    return [
      {
        sourceId: 'demo-warning-bifrost-wind', title: 'Appelsínugul viðvörun vegna hvassviðris',
        description: 'Hvassviðri og skafrenningur á leiðinni um Bifröst.', category: 'Vindur', officialSeverity: 'Severe',
        issuedAt: at(-20), validFrom: at(-10), validTo: at(180), areaNames: ['Bifröst'], location: null, source: DEMO_WARNING_SOURCE,
      },
      {
        sourceId: 'demo-warning-akureyri-snow', title: 'Gul viðvörun vegna snjókomu',
        description: 'Snjókoma væntanleg við Akureyri síðar í dag.', category: 'Snjókoma', officialSeverity: 'Moderate',
        issuedAt: at(-5), validFrom: at(120), validTo: at(480), areaNames: ['Akureyri'], location: null, source: DEMO_WARNING_SOURCE,
      },
    ];
  }
}
