import { describe, expect, it } from 'vitest';
import { buildIcelandBase, roundRing } from './iceland-base-builder';
import { loadIcelandBaseSource } from './vite-plugin';

describe('the offline base data', () => {
  it('holds Iceland\'s land from the installed Natural Earth data, closed rings inside Iceland', () => {
    const { topology, source } = loadIcelandBaseSource();
    const data = buildIcelandBase(topology, source);
    expect(data.source).toMatch(/^Natural Earth 1:10m \(world-atlas \d+\.\d+\.\d+\)$/);
    const geometry = data.land.features[0]!.geometry;
    expect(geometry.type).toBe('MultiPolygon');
    const polygons = geometry.type === 'MultiPolygon' ? geometry.coordinates : [geometry.coordinates];
    const positions = polygons.flat(2);
    expect(positions.length).toBeGreaterThan(2000);
    for (const [longitude, latitude] of positions) {
      expect(longitude).toBeGreaterThan(-25);
      expect(longitude).toBeLessThan(-13);
      expect(latitude).toBeGreaterThan(63);
      expect(latitude).toBeLessThan(67.2);
    }
    for (const ring of polygons.flat(1)) expect(ring[0]).toEqual(ring[ring.length - 1]);
    // Well under the size budget: the generated module is this JSON.
    expect(JSON.stringify(data).length).toBeLessThan(120_000);
  });

  it('rounds rings to about 10 m, dropping repeated and collapsed ones', () => {
    expect(roundRing([[-21.000001, 64.000001], [-21.00002, 64], [-21.1, 64.1], [-21.2, 64.0], [-21, 64]]))
      .toEqual([[-21, 64], [-21.1, 64.1], [-21.2, 64], [-21, 64]]);
    expect(roundRing([[-21, 64], [-21.00001, 64.00001], [-21, 64]])).toBeNull();
  });
});
