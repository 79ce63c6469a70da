import { describe, expect, it } from 'vitest';
import { DEFAULT_LOCATION, findLocationById, LOCATION_CATALOGUE } from './catalogue';
import { IMO_FORECAST_STATIONS } from './stations';

describe('LOCATION_CATALOGUE', () => {
  it('holds 110 places then 61 stations, Reykjavík first', () => {
    expect(LOCATION_CATALOGUE).toHaveLength(171);
    expect(LOCATION_CATALOGUE.slice(0, 110).every((e) => e.kind === 'place')).toBe(true);
    expect(LOCATION_CATALOGUE.slice(110).every((e) => e.kind === 'imo-station')).toBe(true);
    expect(DEFAULT_LOCATION).toBe(LOCATION_CATALOGUE[0]);
    expect(DEFAULT_LOCATION).toMatchObject({ locationId: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 });
  });

  it('has unique ids and plausible Icelandic coordinates', () => {
    expect(new Set(LOCATION_CATALOGUE.map((e) => e.locationId)).size).toBe(171);
    for (const e of LOCATION_CATALOGUE) {
      expect(e.latitude, e.locationId).toBeGreaterThan(63.2);
      expect(e.latitude, e.locationId).toBeLessThan(66.6);
      expect(e.longitude, e.locationId).toBeGreaterThan(-24.6);
      expect(e.longitude, e.locationId).toBeLessThan(-13.4);
    }
  });

  it('turns each station into an entry with its id, code and search aliases', () => {
    expect(findLocationById('imo-31572')).toEqual({
      locationId: 'imo-31572',
      name: 'Akrafjall',
      latitude: 64.3105,
      longitude: -21.966,
      aliases: ['31572', 'akrfj', 'Akrafjall veðurstöð', 'stöð 31572'],
      kind: 'imo-station',
      stationId: '31572',
      stationCode: 'akrfj',
    });
    expect(LOCATION_CATALOGUE.slice(110).map((e) => e.stationId)).toEqual(IMO_FORECAST_STATIONS.map((s) => s.id));
    expect(IMO_FORECAST_STATIONS.every((s) => /^\d+$/.test(s.id))).toBe(true);
  });

  it('finds entries by exact id only', () => {
    expect(findLocationById('hofn')?.name).toBe('Höfn');
    expect(findLocationById('Hofn')).toBeNull();
    expect(findLocationById('31572')).toBeNull();
    expect(findLocationById('')).toBeNull();
  });
});
