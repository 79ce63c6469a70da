import { describe, expect, it } from 'vitest';
import { DEFAULT_LOCATION, greatCircleDistanceKm } from '../../core/locations';
import { ImoStationLocator } from './imo-station-locator';

describe('greatCircleDistanceKm', () => {
  it('measures on the 6371.0088 km sphere', () => {
    // One degree of latitude is R·π/180.
    expect(greatCircleDistanceKm(64, -21, 65, -21)).toBeCloseTo((6371.0088 * Math.PI) / 180, 9);
    expect(greatCircleDistanceKm(64.1, -21.9, 64.1, -21.9)).toBe(0);
  });
});

describe('ImoStationLocator', () => {
  it('finds the catalogue station nearest the default location and rounds the distance', () => {
    const station = new ImoStationLocator().findNearestStation(DEFAULT_LOCATION.latitude, DEFAULT_LOCATION.longitude);
    expect(station).toMatchObject({ id: '1477', name: 'Reykjavíkurflugvöllur', distanceKm: 1.9 });
  });

  it('finds Akureyri from its place entry', () => {
    const station = new ImoStationLocator().findNearestStation(65.6885, -18.1262);
    expect(station.id).toBe('3471');
  });

  it.each([
    ['Neskaupstaður', 65.1488, -13.6837, '5990'],
    ['Patreksfjörður', 65.5969, -23.9956, '2319'],
    ['Vík í Mýrdal', 63.4186, -19.006, '36049'],
  ])('serves %s from a station of its own district', (_place, latitude, longitude, id) => {
    const station = new ImoStationLocator().findNearestStation(latitude, longitude);
    expect(station.id).toBe(id);
    expect(station.distanceKm).toBeLessThan(10);
  });

  const stations = [
    { id: '1', name: 'West', latitude: 64, longitude: -22.0 },
    { id: '2', name: 'East', latitude: 64, longitude: -21.97 },
    { id: '3', name: 'Far', latitude: 66, longitude: -15 },
  ];

  it('lets the first of equally near stations win', () => {
    const pair = [
      { id: 'north', name: 'North', latitude: 65, longitude: -20 },
      { id: 'south', name: 'South', latitude: 63, longitude: -20 },
    ];
    expect(new ImoStationLocator(pair).findNearestStation(64, -20).id).toBe('north');
    expect(new ImoStationLocator([...pair].reverse()).findNearestStation(64, -20).id).toBe('south');
  });

  it('answers from its cache within the radius and scans again beyond it', () => {
    const kmEast = (km: number) => -22.01 + km / greatCircleDistanceKm(64, 0, 64, 1);
    const locator = new ImoStationLocator(stations);
    const first = locator.findNearestStation(64, kmEast(0));
    expect(first).toMatchObject({ id: '1', distanceKm: 0.5 });
    // 1.5 km east "East" is the nearer one, yet the cached answer stands, distance unchanged.
    const near = locator.findNearestStation(64, kmEast(1.5));
    expect(near).toEqual(first);
    near.name = 'changed by caller';
    // 2.5 km east of the first query: a fresh scan.
    expect(locator.findNearestStation(64, kmEast(2.5)).id).toBe('2');
    locator.clearCache();
    expect(locator.findNearestStation(64, kmEast(0)).name).toBe('West');
  });

  it('never caches with a negative radius', () => {
    const locator = new ImoStationLocator(stations, -5);
    expect(locator.cacheRadiusKm).toBe(0);
    locator.findNearestStation(64, -22.01);
    expect(locator.findNearestStation(64, -21.975).id).toBe('2');
  });

  it.each([
    [91, 0, 'IMO provider requires a valid latitude.'],
    [Number.NaN, 0, 'IMO provider requires a valid latitude.'],
    [64, -181, 'IMO provider requires a valid longitude.'],
  ])('rejects (%s, %s)', (lat, lon, message) => {
    expect(() => new ImoStationLocator().findNearestStation(lat, lon)).toThrow(message);
  });

  it('fails on an empty or unusable catalogue', () => {
    expect(() => new ImoStationLocator([]).findNearestStation(64, -22)).toThrow('IMO station catalogue is unavailable.');
    const broken = [{ id: '9', name: 'Nowhere', latitude: Number.NaN, longitude: 0 }];
    expect(() => new ImoStationLocator(broken).findNearestStation(64, -22)).toThrow(
      'No valid IMO forecast station was found.',
    );
  });
});
