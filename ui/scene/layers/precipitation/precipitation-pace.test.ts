import { afterEach, describe, expect, it } from 'vitest';
import { pacedStepsPerSecond, PrecipitationPace, resetSharedPace } from './precipitation-pace';

/** Drives a pace with animation frames where every step costs `stepCost` ms and other frames one display frame. */
function run(pace: PrecipitationPace, from: number, until: number, stepCost: number): number {
  let time = from;
  while (time < until) time += pace.frame(time) ? Math.max(16.7, stepCost) : 16.7;
  return time;
}

describe('precipitation pace', () => {
  afterEach(resetSharedPace);

  it.each([
    [16.7, 30],
    [17.3, 30],
    [22, 20],
    [34, 15],
    [80, 6],
    [100, 5],
    [150, 5],
  ])('a step costing %s ms gives %s steps a second', (cost, pace) => {
    expect(pacedStepsPerSecond(cost)).toBe(pace);
  });

  it('slows down within about half a second on a slow painter and keeps falling', () => {
    const heard: number[] = [];
    const pace = new PrecipitationPace((steps) => heard.push(steps));
    const time = run(pace, 1000, 1600, 80);
    expect(heard).toEqual([6]);
    // At the new pace the page gets its ordinary frames between the steps.
    let steps = 0;
    let frames = 0;
    let now = time;
    while (now < time + 2000) {
      frames += 1;
      const step = pace.frame(now);
      if (step) steps += 1;
      now += step ? 80 : 16.7;
    }
    expect(steps).toBeGreaterThanOrEqual(11);
    expect(steps).toBeLessThanOrEqual(13);
    expect(frames / 2).toBeGreaterThan(24);
  });

  it('speeds up again when steps become cheap, and two painters share one pace', () => {
    const first = new PrecipitationPace();
    const time = run(first, 0, 800, 80);
    expect(first.stepsPerSecond).toBe(6);
    const second = new PrecipitationPace();
    expect(second.stepsPerSecond).toBe(6);
    run(second, time, time + 2000, 10);
    expect(first.stepsPerSecond).toBe(30);
  });

  it('does not count a paused page or the first frame after a pause as a step cost', () => {
    const pace = new PrecipitationPace();
    for (let index = 0; index < 8; index += 1) {
      // Hidden page: one frame, a long gap, another.
      pace.frame(index * 5000);
      pace.frame(index * 5000 + 1500);
    }
    expect(pace.stepsPerSecond).toBe(30);
    pace.pause();
    pace.frame(100_000);
    pace.pause();
    pace.frame(100_400);
    expect(pace.stepsPerSecond).toBe(30);
  });
});
