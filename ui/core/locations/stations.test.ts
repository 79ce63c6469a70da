import { describe, expect, it } from 'vitest';
import { IMO_STATIONS } from '../../../fixtures/model/stations-table';
import { greatCircleDistanceKm } from './distance';
import { IMO_FORECAST_STATIONS } from './stations';

// The fixture table is the service's public station list; a catalogue row that
// carries another station's number serves its places a far-away forecast.
describe('IMO_FORECAST_STATIONS against the public station list', () => {
  it('pairs every number with its own name and a position at that station', () => {
    for (const station of IMO_FORECAST_STATIONS) {
      const listed = IMO_STATIONS.get(station.id);
      expect(listed?.name, station.id).toBe(station.name);
      expect(greatCircleDistanceKm(station.latitude, station.longitude, listed!.latitude, listed!.longitude), station.id).toBeLessThan(3);
    }
    expect(new Set(IMO_FORECAST_STATIONS.map((s) => s.id)).size).toBe(IMO_FORECAST_STATIONS.length);
  });
});
