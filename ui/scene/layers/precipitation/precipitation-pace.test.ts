import { afterEach, describe, expect, it } from 'vitest';
import { bandOfSlot, MOST_BANDS, nextBands, pacedStepsPerSecond, PrecipitationPace, resetSharedPace } from './precipitation-pace';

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
    const time = run(pace, 1000, 2600, 80);
    // A step costs 80 ms whatever its area here: bands were tried and given up.
    expect(heard).toEqual([6, 6]);
    expect(pace.bands).toBe(1);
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

  it('steps the bands of a picture in bit-reversed order, each once a round', () => {
    expect(Array.from({ length: 8 }, (_, slot) => bandOfSlot(slot, 8))).toEqual([0, 4, 2, 6, 1, 5, 3, 7]);
    expect(Array.from({ length: 5 }, (_, slot) => bandOfSlot(slot + 12, 4))).toEqual([0, 2, 1, 3, 0]);
    expect(bandOfSlot(7, 1)).toBe(0);
  });

  it.each([
    // slower steps, longest step, bands before → bands after
    [40, 60, 1, 2],
    [26, 30, 4, 8],
    [60, 90, 8, 8],
    [24, 40, 4, 4],
    [16.7, 30, 4, 4],
    [16.7, 17, 4, 2],
    [16.7, 16.7, 1, 1],
  ])('slower steps of %s ms, the longest %s ms, in %i bands: %i bands', (slow, longest, bands, next) => {
    expect(nextBands(slow, longest, { bands, most: MOST_BANDS, slowBeforeSplit: null }).bands).toBe(next);
  });

  it('goes back to whole pictures for good when halves did not make the steps cheaper', () => {
    const halves = nextBands(100, 110, { bands: 1, most: MOST_BANDS, slowBeforeSplit: null });
    expect(halves).toEqual({ bands: 2, most: MOST_BANDS, slowBeforeSplit: 100 });
    // Quarters are not judged against halves: they may save little where eighths save much.
    const quarters = nextBands(60, 70, halves);
    expect(quarters).toEqual({ bands: 4, most: MOST_BANDS, slowBeforeSplit: null });
    expect(nextBands(58, 70, quarters).bands).toBe(8);
    const undone = nextBands(95, 110, halves);
    expect(undone).toEqual({ bands: 1, most: 1, slowBeforeSplit: null });
    expect(nextBands(100, 110, undone).bands).toBe(1);
  });

  it('splits a slow painter into bands until a step fits, keeps the page at its frame rate, and joins again when painting is cheap', () => {
    // A step costs a share of the window's 120 ms by its area, and 4 ms more.
    const pace = new PrecipitationPace();
    let time = 0;
    let frames = 0;
    let longFrames = 0;
    while (time < 6000) {
      const interval = pace.frame(time) ? Math.max(16.7, 4 + 120 / pace.bands) : 16.7;
      if (time > 4000) {
        frames += 1;
        if (interval > 33.4) longFrames += 1;
      }
      time += interval;
    }
    expect(pace.bands).toBe(8);
    expect(pace.stepsPerSecond).toBe(24);
    expect(longFrames).toBe(0);
    expect(frames / 2).toBeGreaterThan(50);
    // A quicker painter: every step fits a frame at any band size.
    run(pace, time, time + 3000, 10);
    expect(pace.bands).toBe(1);
    expect(pace.stepsPerSecond).toBe(30);
  });
});
