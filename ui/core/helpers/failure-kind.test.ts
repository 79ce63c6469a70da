import { describe, expect, it } from 'vitest';
import { failureKind } from './failure-kind';

describe('failureKind', () => {
  it.each([
    [new Error('Open-Meteo request failed with HTTP 503.'), true, { kind: 'http', status: 503 }],
    ['IMO request failed with HTTP 404.', true, { kind: 'http', status: 404 }],
    [new Error('IMO request timed out after 8 seconds.'), true, { kind: 'timeout' }],
    [new TypeError('Load failed'), true, { kind: 'offline' }],
    [new TypeError('Failed to fetch'), true, { kind: 'offline' }],
    ['IMO XML request failed: Could not resolve hostname', true, { kind: 'offline' }],
    [new SyntaxError('The string did not match the expected pattern.'), true, { kind: 'unreadable' }],
    [new Error('IMO XML response contains no forecast points.'), true, { kind: 'unreadable' }],
    [new Error('anything at all'), false, { kind: 'offline' }],
    [new Error('Nearest IMO station is 36 km away.'), true, { kind: 'far-station', distanceKm: 36 }],
  ])('%s (online %s) is %j', (error, online, expected) => {
    expect(failureKind(error, online)).toEqual(expected);
  });
});
