import { describe, expect, it } from 'vitest';
import type { WeatherSnapshot } from '../../weather/model';
import { checkpointsAt, straightRoute } from './__fixtures__/journey';
import { JourneyCheckpointWeather, JourneyOfficialWarnings } from './providers';
import { LiveWarningRecords, readWarningRecords } from './warnings';
import { LiveWeatherRecords, type CurrentWeatherEngine } from './weather';

const now = Date.parse('2026-12-20T12:00:00Z');
const route = straightRoute(100);
const checkpoints = checkpointsAt(route, [['mid', 'Miðja', 50_000]]).map((c, i) => ({ ...c, latitude: 64 + (i * 50) / 111.195, longitude: -20 }));

const snapshot = (over: Partial<WeatherSnapshot>): WeatherSnapshot => ({
  providerId: 'imo-auto', observedAt: new Date(now - 20 * 60_000), location: { id: 'x', name: 'x', latitude: 64, longitude: -20 },
  condition: 'snow', temperatureCelsius: -3, dewPointCelsius: null, humidity: null, cloudCover: null, precipitationIntensity: 0.4,
  windSpeedMetersPerSecond: 12, windDirectionDegrees: 40, visibilityMeters: null, ...over,
});

describe('checkpoint weather', () => {
  it('leaves out a failing checkpoint and one answered by the built-in record, and judges distance and age', async () => {
    const engine: CurrentWeatherEngine = {
      fetchCurrentWeather: async ({ locationId, latitude }) => {
        if (locationId === 'mid') throw new Error('All weather providers failed.');
        if (locationId === 'akureyri') return { providerId: 'mock', snapshot: snapshot({ providerId: 'mock' }) };
        return { providerId: 'imo-auto', snapshot: snapshot({ location: { id: 's', name: 's', latitude: latitude + 0.1, longitude: -20 }, observedAt: new Date(now - 2 * 3_600_000) }) };
      },
    };
    const weather = await new JourneyCheckpointWeather(new LiveWeatherRecords(engine), () => now).getWeather(route, checkpoints);
    expect(weather).toHaveLength(1);
    expect(weather[0]).toMatchObject({
      id: 'weather-imo-auto-reykjavik', checkpointId: 'reykjavik', weatherDescription: 'Snjókoma', windGustMs: null,
      precipitationMm: 0.4, confidence: 'probable', freshness: 'stale', timeBasis: 'observed',
    });
  });
});

const capRecord = (over: Record<string, unknown>) => ({
  identifier: 'w1', category: ['Met'], msgtype: 'Alert', sent: '2026-12-20T10:00:00-00:00', onset: '2026-12-20T11:00:00-00:00',
  expires: '2026-12-20T20:00:00-00:00', severity: 'Moderate', headline_is: 'Gul viðvörun: Hvassviðri', geocode_is: { areaDesc: ['Suðurland'] },
  ...over,
});
// A box over km 20–40 of the straight route (64.18° to 64.36° N), and one far to the east.
const overPart = '64.18,-20.2 64.18,-19.8 64.36,-19.8 64.36,-20.2 64.18,-20.2';
const elsewhere = '64.18,-15.2 64.18,-14.8 64.36,-14.8 64.36,-15.2 64.18,-15.2';

describe('official warnings on the route', () => {
  const warningsOf = async (feed: unknown[]) =>
    new JourneyOfficialWarnings(new LiveWarningRecords(async () => feed), () => now).getOfficialWarnings(route, checkpoints);

  it('places a warning by its polygon, within 2 km of its edge', async () => {
    const [warning] = await warningsOf([capRecord({ polygon: overPart })]);
    expect(warning).toMatchObject({ confidence: 'confirmed', temporalStatus: 'active', locationDescription: 'Suðurland' });
    expect(warning!.routeStartMeters / 1000).toBeCloseTo(18, 0);
    expect(warning!.routeEndMeters / 1000).toBeCloseTo(42, 0);
  });

  it('leaves out cancelled, expired, non-weather warnings and those whose polygon misses the route', async () => {
    const warnings = await warningsOf([
      capRecord({ identifier: 'cancel', msgtype: 'Cancel', polygon: overPart }),
      capRecord({ identifier: 'old', expires: '2026-12-20T11:30:00-00:00', polygon: overPart }),
      capRecord({ identifier: 'geo', category: ['Geo'], polygon: overPart }),
      capRecord({ identifier: 'east', polygon: elsewhere }),
    ]);
    expect(warnings).toEqual([]);
  });

  it('places by checkpoint name without a polygon, and says the place is unknown with neither', async () => {
    const warnings = await warningsOf([
      capRecord({ identifier: 'named', geocode_is: { areaDesc: [' miðja '] }, onset: '2026-12-20T18:00:00-00:00' }),
      capRecord({ identifier: 'vague', polygon: 'not a polygon' }),
    ]);
    expect(warnings.map((w) => [w.sourceId, w.confidence, w.routeStartMeters, w.routeEndMeters, w.temporalStatus])).toEqual([
      ['named', 'confirmed', 50_000, 50_000, 'upcoming'],
      ['vague', 'possible', 0, 100_000, 'active'],
    ]);
  });

  it('merges the feed\'s one record per area into one warning with all areas and polygons', () => {
    const records = readWarningRecords([
      capRecord({ polygon: overPart, geocode_is: { areaDesc: ['Suðurland'] } }),
      capRecord({ polygon: elsewhere, geocode_is: { areaDesc: ['Austurland'] } }),
    ]);
    expect(records).toHaveLength(1);
    expect(records[0]).toMatchObject({ areaNames: ['Suðurland', 'Austurland'], source: 'Veðurstofa Íslands' });
    expect(records[0]!.polygons).toHaveLength(2);
  });
});
