// A journey over a road the fixture's road status has closed, with its
// closure reported as current, for the route map's browser and window tests.
import { sectionByName } from '../../fixtures/model/roads';
import { statusIdOf } from '../../fixtures/model/road-stations';
import type { JourneyCheckpoint, JourneyResult } from '../../ui/roads/journey/model';
import { demoJourneyResult, reassessed } from '../../ui/roads/view/__fixtures__/journey-results';

/** Egilsstaðir → Seyðisfjörður over Fjarðarheiði, which the fixture's road status has closed. */
export function closedMountainJourney(): JourneyResult {
  const section = sectionByName('Fjarðarheiði');
  const points = section.path.map(([longitude, latitude]) => ({ longitude, latitude }));
  const total = Math.round(section.lengthKm * 1000);
  const at = (index: number) => points[index]!;
  const middle = Math.floor(points.length / 2);
  const checkpoint = (id: string, type: JourneyCheckpoint['type'], name: string, index: number, position: number, previous: number): JourneyCheckpoint => ({
    id, type, name, ...at(index), routePositionMeters: position, distanceFromStartMeters: position,
    distanceFromPreviousMeters: position - previous, distanceToDestinationMeters: total - position,
  });
  const checkpoints = [
    checkpoint('origin', 'origin', 'Egilsstaðir', 0, 0, 0),
    checkpoint('fjardarheidi', 'road-landmark', 'Fjarðarheiði', middle, Math.round(total / 2), 0),
    checkpoint('destination', 'destination', 'Seyðisfjörður', points.length - 1, total, Math.round(total / 2)),
  ];
  const base = demoJourneyResult();
  const sourceId = String(statusIdOf(section));
  const recordedAt = new Date(Date.now() - 6 * 3_600_000).toISOString();
  const weather = checkpoints.map((c, i) => ({
    ...base.weather[0]!, id: `weather-live-${c.id}`, checkpointId: c.id, routePositionMeters: c.routePositionMeters,
    latitude: c.latitude, longitude: c.longitude, fetchedAt: new Date().toISOString(),
    // Service text in a popup stays text.
    source: i === 1 ? '<img src=x data-injected>' : 'open-meteo', windSpeedMs: i === 1 ? 17 : 6, windGustMs: i === 1 ? 26 : 9,
  }));
  return reassessed({
    ...base,
    route: {
      ...base.route, id: 'journey-route:egilsstadir->seydisfjordur',
      origin: { id: 'egilsstadir', name: 'Egilsstaðir', ...at(0) }, destination: { id: 'seydisfjordur', name: 'Seyðisfjörður', ...at(points.length - 1) },
      geometry: { points }, totalDistanceMeters: total, estimatedDurationSeconds: 1500,
    },
    checkpoints,
    roadConditions: [{
      id: `vegagerdin-condition-${sourceId}`, routeStartMeters: 0, routeEndMeters: total, level: 'closed', description: 'Lokað',
      source: 'vegagerdin', sourceId, confidence: 'confirmed', freshness: 'current', recordedAt,
    }],
    criticalEvents: [{
      id: `vegagerdin-critical-${sourceId}`, type: 'road-closed', impact: 'blocking', routeStartMeters: 0, routeEndMeters: total,
      description: 'Lokað', source: 'vegagerdin', sourceId, confidence: 'confirmed', freshness: 'current', recordedAt,
    }],
    weather,
    officialWarnings: [],
  });
}
