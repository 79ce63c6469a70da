import { describe, expect, it } from 'vitest';
import { cameraStateAt, CAMERA_CYCLE_MILLISECONDS } from './camera-math';

describe('camera drift', () => {
  it.each([
    [0, 0, 0.16, 1.00125],
    [0.25, 0.34, 0.068, 1.00213],
    [0.5, 0, -0.102, 1.0025],
  ])('at phase %f is at x %f, y %f, zoom %f', (phase, x, y, zoom) => {
    const state = cameraStateAt(phase * CAMERA_CYCLE_MILLISECONDS);
    expect(state.position.x).toBeCloseTo(x, 3);
    expect(state.position.y).toBeCloseTo(y, 3);
    expect(state.zoom).toBeCloseTo(zoom, 5);
    expect(state.enabled).toBe(true);
  });

  it('runs on across the 48 s wrap without a jump', () => {
    for (const cycle of [1, 2, 7]) {
      const before = cameraStateAt(cycle * CAMERA_CYCLE_MILLISECONDS - 16);
      const after = cameraStateAt(cycle * CAMERA_CYCLE_MILLISECONDS + 16);
      expect(Math.abs(after.position.y - before.position.y)).toBeLessThan(0.001);
      expect(Math.abs(after.position.x - before.position.x)).toBeLessThan(0.002);
      expect(Math.abs(after.zoom - before.zoom)).toBeLessThan(0.00001);
    }
  });
});
