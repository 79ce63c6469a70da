import { describe, expect, it, vi } from 'vitest';
import { boundsOfPositions, fitToPositions, type Position } from './fit-bounds';
import { keyedStyleUrl, readStyle } from './map-style';
import { mapMessages } from './map.i18n';
import { MapUnavailableError, unavailableReasonText } from './map-unavailable';
import { placeRank, shownRank } from './offline/place-labels';

describe('the keyed style address', () => {
  it.each([
    ['', null],
    ['   ', null],
    ['abc123', 'https://tiles.example/maps/hybrid-v4/style.json?key=abc123'],
    ['a+b c/&=?', 'https://tiles.example/maps/hybrid-v4/style.json?key=a%2Bb%20c%2F%26%3D%3F'],
  ])('key %j gives %s', (key, url) => {
    expect(keyedStyleUrl({ map_style_base_url: 'https://tiles.example/', map_tiles_api_key: key })).toBe(url);
  });

  it('takes only a version 8 style with sources and layers', () => {
    expect(readStyle({ version: 8, sources: {}, layers: [] })).toEqual({ version: 8, sources: {}, layers: [] });
    for (const body of [null, [], 'style', { version: 7, sources: {}, layers: [] }, { version: 8, layers: [] }, { version: 8, sources: {}, layers: {} }]) {
      expect(() => readStyle(body)).toThrow(/^Map style/);
    }
  });
});

describe('fitting to positions', () => {
  it('spans the valid positions only', () => {
    const positions: Position[] = [[-22.0, 64.1], [-13.7, 65.3], [Number.NaN, 64], [-18, Infinity], [200, 64], [-19.1, 63.4]];
    expect(boundsOfPositions(positions)).toEqual([[-22.0, 63.4], [-13.7, 65.3]]);
    expect(boundsOfPositions([])).toBeNull();
    expect(boundsOfPositions([[Number.NaN, 1]])).toBeNull();
  });

  it('fits without animation with the padding and maximum zoom given, and leaves the view alone without positions', () => {
    const map = { fitBounds: vi.fn() };
    const padding = { top: 115, right: 70, bottom: 115, left: 70 };
    expect(fitToPositions(map, [[-21.9, 64.1], [-21.8, 64.2]], { padding, maxZoom: 8 })).toBe(true);
    expect(map.fitBounds).toHaveBeenCalledWith([[-21.9, 64.1], [-21.8, 64.2]], { padding, maxZoom: 8, animate: false });
    expect(fitToPositions(map, [], { padding: 55, maxZoom: 9 })).toBe(false);
    expect(map.fitBounds).toHaveBeenCalledTimes(1);
  });
});

describe('shared map texts', () => {
  it('have the same keys in both languages', () => {
    expect(Object.keys(mapMessages.en).sort()).toEqual(Object.keys(mapMessages.is).sort());
  });

  it('name the reason without the engine\'s own message', () => {
    expect(unavailableReasonText('en', new MapUnavailableError('webgl', 'Failed to initialize WebGL'))).toBe(mapMessages.en['map.unavailable.webgl']);
    expect(unavailableReasonText('is', new Error('boom'))).toBe(mapMessages.is['map.unavailable.library']);
  });
});

describe('place labels', () => {
  it('show the main towns at every zoom and the rest as the map zooms in', () => {
    expect([placeRank('reykjavik'), placeRank('siglufjordur'), placeRank('gjogur')]).toEqual([1, 2, 3]);
    expect([shownRank(5), shownRank(6.3), shownRank(7.5), shownRank(12)]).toEqual([1, 2, 3, 3]);
  });
});
