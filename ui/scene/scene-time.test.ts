import { describe, expect, it } from 'vitest';
import { REYKJAVIK, sceneTimeAt } from './scene-time';
import { createInitialSceneState } from './scene-state';
import { SKY_PHASE_PRESETS, skyPhaseOf } from './sky-phase';
import { solarDayAround } from './sun-times';

const minutes = (a: Date | null, b: string) => Math.abs((a?.getTime() ?? Number.NaN) - Date.parse(b)) / 60_000;

describe('sun times', () => {
  it.each([
    // Published Reykjavík almanac times (UTC, which is Iceland's time all year).
    ['2024-12-21T13:00:00Z', '2024-12-21T11:22:00Z', '2024-12-21T15:29:00Z'],
    ['2024-06-20T13:00:00Z', '2024-06-20T02:55:00Z', '2024-06-21T00:03:00Z'],
    ['2024-03-20T13:00:00Z', '2024-03-20T07:24:00Z', '2024-03-20T19:47:00Z'],
  ])('around %s', (instant, sunrise, sunset) => {
    const day = solarDayAround(new Date(instant), REYKJAVIK);
    expect(minutes(day.sunrise, sunrise)).toBeLessThan(4);
    expect(minutes(day.sunset, sunset)).toBeLessThan(4);
  });

  it('reports midnight sun and polar night where the sun never crosses the horizon', () => {
    expect(solarDayAround(new Date('2024-06-21T12:00:00Z'), { latitude: 78.2, longitude: 15.6 })).toMatchObject({ polar: 'day', sunrise: null });
    expect(solarDayAround(new Date('2024-12-21T12:00:00Z'), { latitude: 78.2, longitude: 15.6 })).toMatchObject({ polar: 'night', sunset: null });
  });
});

describe('scene time from the sun', () => {
  it.each([
    ['a January night', '2025-01-15T02:00:00Z', 'night', false],
    ['just after the late winter sunrise', '2025-01-15T11:20:00Z', 'dawn', true],
    ['a winter midday', '2025-01-15T13:00:00Z', 'day', true],
    ['the last hour before sunset', '2025-01-15T15:50:00Z', 'sunset', true],
    ['just after sunset', '2025-01-15T16:30:00Z', 'twilight', false],
    ['a winter evening', '2025-01-15T20:00:00Z', 'night', false],
    ['before the winter sunrise', '2025-01-15T10:30:00Z', 'twilight', false],
    ['the bright midsummer night', '2025-06-21T01:30:00Z', 'twilight', false],
    ['a midsummer evening, before the sun sets after midnight', '2025-06-21T23:30:00Z', 'sunset', true],
  ])('%s is %s', (_name, instant, phase, isDay) => {
    const time = sceneTimeAt(new Date(instant), REYKJAVIK);
    expect(skyPhaseOf(time)).toBe(phase);
    expect(time.isDay).toBe(isDay);
  });

  it('starts the scene at night with the night light, stars and sun times', () => {
    const state = createInitialSceneState({ now: new Date('2025-01-15T23:30:00Z') });
    expect(skyPhaseOf(state.time)).toBe('night');
    expect(state.lighting).toEqual(SKY_PHASE_PRESETS.night.lighting);
    expect(state.layers).toMatchObject({ stars: true, moon: true, lighting: true });
    expect(state.time.sunrise).toBeInstanceOf(Date);
    expect(state.atmosphere.fog.color).toBe('rgba(119, 135, 154, 1)');
  });
});
