import { describe, expect, it } from 'vitest';
import { parseEarthquakes } from './earthquake-parser';
import { collection, feature, NOW } from './earthquake-test-data';
import { earthquakeLevel } from './earthquake-types';

const day = [
  feature({ magnitude: 0.8, hoursAgo: 1, region: 'Bárðarbunga' }),
  feature({ magnitude: -0.3, hoursAgo: 2 }),
  feature({ magnitude: 3.4, hoursAgo: 5, region: 'Bárðarbunga' }),
  feature({ magnitude: 2.6, hoursAgo: 3, region: null }),
  feature({ magnitude: 1.1, hoursAgo: 26 }),
];

describe('parseEarthquakes', () => {
  it.each([
    ['a FeatureCollection', collection(day)],
    ['a bare list of features', day],
    ['an object with events', { events: day }],
    ['an object with data.features', { data: { features: day } }],
  ])('reads %s the same way', (_, answer) => {
    const snapshot = parseEarthquakes(answer, NOW, 0);
    expect(snapshot.events.map((e) => e.magnitude)).toEqual([0.8, 2.6, 3.4]);
    expect(snapshot.count).toBe(3);
    expect(snapshot.largestMagnitude).toBe(3.4);
    expect(snapshot.largestRegion).toBe('Bárðarbunga');
    expect(snapshot.level).toBe('caution');
  });

  it('keeps events below the count threshold for the map but counts only M ≥ 1.0 in the window', () => {
    const snapshot = parseEarthquakes(collection(day), NOW, 1);
    expect(snapshot.events).toHaveLength(3);
    expect(snapshot.count).toBe(2);
    expect(snapshot.recent.map((e) => e.magnitude)).toEqual([2.6, 3.4]);
    expect(snapshot.events[0]).toMatchObject({ magnitude: 0.8, region: 'Bárðarbunga', latitude: 63.861, longitude: -22.384, depthKm: 4.5 });
  });

  it('reads a real-shaped quiet day: features null, or only negative and old events, is zero earthquakes', () => {
    for (const answer of [collection(null), collection([]), [], collection([feature({ magnitude: -0.4 }), feature({ hoursAgo: 30 })])]) {
      const snapshot = parseEarthquakes(answer, NOW, 1);
      expect(snapshot).toMatchObject({ count: 0, largestMagnitude: null, largestRegion: null, level: 'ok', recent: [] });
    }
  });

  it.each([
    ['an object without any event list', { type: 'FeatureCollection' }],
    ['a detail answer', { detail: 'Not Found' }],
    ['features null outside a FeatureCollection', { features: null }],
    ['a number', 42],
  ])('fails on %s instead of reporting a quiet day', (_, answer) => {
    expect(() => parseEarthquakes(answer, NOW, 0)).toThrow('IMO earthquake answer holds no event list.');
  });

  it('fails when entries were present but none could be read, and drops bad entries one by one otherwise', () => {
    const bad = [
      feature({ time: 'yesterday' }),
      feature({ magnitude: 'big' }),
      feature({ coordinates: [-22] }),
      feature({ coordinates: ['-22', 63] }),
      feature({ magnitude: Number.NaN }),
      { properties: { time: NOW.toISOString(), magnitude: 2 } },
      'text',
    ];
    expect(() => parseEarthquakes(collection(bad), NOW, 0)).toThrow('IMO earthquake answer holds no readable events.');
    const snapshot = parseEarthquakes(collection([...bad, feature({ magnitude: 2 })]), NOW, 0);
    expect(snapshot.events).toHaveLength(1);
  });

  it('takes the first present field of each group and depth from the third coordinate when no field has it', () => {
    const entry = {
      geometry: { coordinates: [-17.5, 64.6, 7.25] },
      properties: { origin_time: '2026-11-20T12:00:00Z', mag: 2.1, place: '  Askja  ', depth: null },
    };
    const [event] = parseEarthquakes([entry], NOW, 0).events;
    expect(event).toMatchObject({ magnitude: 2.1, region: 'Askja', depthKm: 7.25 });
    const flat = { time: '2026-11-20T12:00:00Z', size: 1.4, area: '', geometry: { coordinates: [-17.5, 64.6] } };
    expect(parseEarthquakes([flat], NOW, 0).events[0]).toMatchObject({ magnitude: 1.4, region: null, depthKm: null });
  });

  it('picks the newest of equal largest magnitudes and lists at most five recent events', () => {
    const many = [1, 2, 3, 4, 5, 6, 7].map((h) => feature({ magnitude: 2, hoursAgo: h, region: `R${h}` }));
    const snapshot = parseEarthquakes(many, NOW, 1);
    expect(snapshot.largestRegion).toBe('R1');
    expect(snapshot.recent.map((e) => e.region)).toEqual(['R1', 'R2', 'R3', 'R4', 'R5']);
  });
});

describe('earthquakeLevel', () => {
  it.each([
    [null, 'ok'],
    [2.9, 'ok'],
    [3, 'caution'],
    [4.0, 'warning'],
    [5.0, 'danger'],
  ] as const)('%s gives %s', (magnitude, level) => {
    expect(earthquakeLevel(magnitude)).toBe(level);
  });
});

describe('the fixture service’s day', () => {
  it('reads the same events from the feed’s collection, a bare list and an events object', async () => {
    const { quakeBody } = await import('../../../fixtures/services/imo-quakes');
    const now = NOW.getTime();
    const start = now - 86_400_000;
    const [fromCollection, fromList, fromEvents] = (['collection', 'list', 'events'] as const).map((container) =>
      parseEarthquakes(JSON.parse(quakeBody(start, now, now, container)), NOW, 1),
    );
    expect(fromCollection!.events.length).toBeGreaterThan(20);
    expect(fromList).toEqual(fromCollection);
    expect(fromEvents).toEqual(fromCollection);
    expect(fromCollection!.largestMagnitude).toBe(3.4);
    // The day has negative magnitudes; they are left out, the rest counted from M 1.0.
    const raw = JSON.parse(quakeBody(start, now, now)) as { features: Array<{ properties: { magnitude: number } }> };
    expect(raw.features.some((f) => f.properties.magnitude < 0)).toBe(true);
    expect(fromCollection!.events.every((e) => e.magnitude >= 0)).toBe(true);
    expect(fromCollection!.count).toBe(fromCollection!.events.filter((e) => e.magnitude >= 1).length);
  });
});
