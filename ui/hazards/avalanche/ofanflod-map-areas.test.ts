import { describe, expect, it } from 'vitest';
import { AUSTFIRDIR, FAXAFLOI, geoRecord, NOW } from '../cap/__fixtures__/cap-records';
import { OFANFLOD_COLOR_EXPRESSION, ofanflodAreaColor, ofanflodRings } from './ofanflod-map-areas';
import { parseOfanflodNotices } from './ofanflod-notices';

describe('the avalanche-notice map', () => {
  it.each([
    ['Yellow', '#facc15'], ['yellow', '#facc15'], ['ORANGE', '#fb923c'], ['Red', '#ef4444'], ['green', '#4ade80'],
    ['Unknown', '#94a3b8'], ['Purple', '#94a3b8'], [null, '#94a3b8'],
  ])('colours %j areas %s', (color, hex) => {
    expect(ofanflodAreaColor(color)).toBe(hex);
  });

  it('matches the colour without case on the map as well', () => {
    expect(OFANFLOD_COLOR_EXPRESSION.slice(0, 2)).toEqual(['match', ['downcase', ['get', 'warningColor']]]);
    expect(OFANFLOD_COLOR_EXPRESSION).toContain('yellow');
  });

  it('draws every polygon of a notice, longitude first', () => {
    const [entry] = parseOfanflodNotices([geoRecord({ polygon: [AUSTFIRDIR, FAXAFLOI] })], new Date(NOW)).notices;
    const rings = ofanflodRings(entry!);
    expect(rings).toHaveLength(2);
    expect(rings[0]![0]).toEqual([-14.65, 64.6]);
  });
});
