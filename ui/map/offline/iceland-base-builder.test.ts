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
    const longitudes = positions.map((position) => position[0]!);
    const latitudes = positions.map((position) => position[1]!);
    expect([Math.min(...longitudes), Math.max(...longitudes)]).toEqual([expect.closeTo(-24.5, 0), expect.closeTo(-13.5, 0)]);
    expect([Math.min(...latitudes), Math.max(...latitudes)]).toEqual([expect.closeTo(63.3, 0), expect.closeTo(66.5, 0)]);
    const open = polygons.flat(1).filter((ring) => ring[0]![0] !== ring.at(-1)![0] || ring[0]![1] !== ring.at(-1)![1]);
    expect(open).toEqual([]);
    // Well under the size budget: the generated module is this JSON.
    expect(JSON.stringify(data).length).toBeLessThan(120_000);
  });

  it('rounds rings to about 10 m, dropping repeated and collapsed ones', () => {
    expect(roundRing([[-21.000001, 64.000001], [-21.00002, 64], [-21.1, 64.1], [-21.2, 64.0], [-21, 64]]))
      .toEqual([[-21, 64], [-21.1, 64.1], [-21.2, 64], [-21, 64]]);
    expect(roundRing([[-21, 64], [-21.00001, 64.00001], [-21, 64]])).toBeNull();
  });
});
