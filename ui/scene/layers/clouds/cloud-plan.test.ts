import { describe, expect, it } from 'vitest';
import { cirrusField, fnv1a, mulberry32, stratusField } from './cloud-field';
import { cloudCountsFor, cloudDriftFor } from './cloud-plan';

describe('seeded cloud field', () => {
  it('hashes with FNV-1a and draws with Mulberry32', () => {
    expect(fnv1a('a')).toBe(0xe40c292c);
    expect(mulberry32(1)()).toBeCloseTo(0.6270739405881613, 15);
  });

  it('places the first cirrus the same way on every start', () => {
    const [first] = cirrusField();
    expect(first).toEqual({
      topPercent: expect.closeTo(13.6866, 3),
      leftPercent: expect.closeTo(3.6916, 3),
      widthViewport: expect.closeTo(56.0022, 3),
      opacity: expect.closeTo(0.2617, 3),
      scale: expect.closeTo(0.919, 3),
      rotationDegrees: expect.closeTo(1.3456, 3),
    });
    expect(cirrusField()).toEqual(cirrusField());
  });

  it('keeps every entry inside its ranges', () => {
    for (const entry of cirrusField()) {
      expect(entry.topPercent).toBeGreaterThanOrEqual(-7);
      expect(entry.topPercent).toBeLessThan(22);
      expect(entry.widthViewport).toBeGreaterThanOrEqual(54);
    }
    for (const entry of stratusField()) {
      expect(entry.leftPercent).toBeGreaterThanOrEqual(-7);
      expect(entry.leftPercent).toBeLessThan(-2);
      expect(entry.rotationDegrees).toBe(0);
    }
  });
});

describe('cover to visible clouds', () => {
  it.each([
    [0.04, 0, 0, 0],
    [0.05, 1, 1, 0],
    [0.5, 3, 2, 0],
    [0.64, 4, 2, 0],
    [0.65, 4, 2, 1],
    [0.78, 5, 3, 2],
    [0.9, 6, 3, 3],
    [1, 6, 3, 3],
    [Number.NaN, 0, 0, 0],
  ])('cover %f shows %i cirrus, %i stratocumulus, %i stratus', (cover, cirrus, stratocumulus, stratus) => {
    expect(cloudCountsFor(cover)).toEqual({ cirrus, stratocumulus, stratus });
  });
});

describe('wind to drift', () => {
  it('heads downwind: from 270° to the right, from 0° downwards', () => {
    const west = cloudDriftFor(30, 270, false);
    expect(west.x).toBeCloseTo(39.5, 6);
    expect(west.y).toBeCloseTo(0, 6);
    expect(west.durationSeconds).toBe(48);
    const north = cloudDriftFor(10, 0, false);
    expect(north.x).toBeCloseTo(0, 6);
    expect(north.y).toBeCloseTo(0.35 * 18.5, 6);
  });

  it('clamps the wind at 30 m/s and boosts it in simulation', () => {
    const simulated = cloudDriftFor(45, 270, true);
    expect(simulated.x).toBeCloseTo(94.8, 6);
    expect(simulated.durationSeconds).toBe(16);
    expect(simulated.cirrus.x).toBeCloseTo(94.8 * 3.2, 6);
    expect(simulated.low.durationSeconds).toBeCloseTo(16 * 0.95, 6);
  });

  it('drifts from 0.3 m/s', () => {
    expect(cloudDriftFor(0.29, 90, false).moving).toBe(false);
    expect(cloudDriftFor(0.3, 90, false).moving).toBe(true);
  });
});
