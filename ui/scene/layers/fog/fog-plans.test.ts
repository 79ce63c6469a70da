import { describe, expect, it } from 'vitest';
import { normalizeOrchestratorWeather } from '../../orchestrator/orchestrator-weather';
import { createInitialSceneState, type SceneState } from '../../scene-state';
import { atmosphereComposer } from '../../atmosphere-composer';
import { fogLifecycle, ValleyFogEngine } from './valley-fog-engine';
import { planWeatherFog, type WeatherFogInputs } from './weather-fog-plan';

const base: WeatherFogInputs = {
  preview: null,
  sceneLevel: null,
  plan: 'active',
  sceneTransition: 'fade-in',
  weather: normalizeOrchestratorWeather({ condition: 'fog', visibilityMeters: 400 }),
  legacy: false,
  reducedMotion: false,
};

describe('weather fog plan', () => {
  it('fog at 400 m is dense, up to the mountains', () => {
    expect(planWeatherFog(base)).toMatchObject({ level: 'dense', density: 0.92, height: 'mountains', source: 'weather', motion: 'drift', transition: 'fade-in' });
  });

  it('shows nothing without a plan, and a preview whatever the plan', () => {
    expect(planWeatherFog({ ...base, plan: null })).toMatchObject({ level: 'none', source: 'scene-plan', visible: false });
    expect(planWeatherFog({ ...base, plan: 'inactive', preview: 'light' })).toMatchObject({ level: 'light', source: 'preview', transition: 'instant' });
  });

  it('prefers the scene level and stills under legacy', () => {
    expect(planWeatherFog({ ...base, sceneLevel: 'moderate', legacy: true })).toMatchObject({ level: 'moderate', source: 'scene', motion: 'static', transition: 'instant' });
  });
});

function foggyState(dayProgress: number): SceneState {
  const state = createInitialSceneState({ now: new Date('2026-02-15T09:00:00Z') });
  const weather = { ...state.weather, humidity: 1, temperatureCelsius: 3, dewPointCelsius: 3, windSpeedMetersPerSecond: 6, windDirectionDegrees: 90, visibilityMeters: 800 };
  const time = { ...state.time, dayProgress, isDay: true };
  return { ...state, weather, time, atmosphere: atmosphereComposer.compose(weather, time) };
}

describe('valley fog engine', () => {
  it('is in its morning phase at full strength at 0.15 with saturated air', () => {
    expect(fogLifecycle(0.15, 1, 0)).toEqual({ phase: 'morning', factor: 1 });
    expect(fogLifecycle(0.5, 0, 6).phase).toBe('settled');
    expect(fogLifecycle(0.95, 0.5, 1).phase).toBe('forming');
  });

  it('drifts and wobbles only when frames carry time', () => {
    const engine = new ValleyFogEngine();
    const state = foggyState(0.15);
    const still = engine.compose(state);
    engine.update({ timestampMilliseconds: 0, deltaTimeSeconds: 0, elapsedTimeSeconds: 0, frameNumber: 1 }, state);
    expect(engine.driftPercent).toBe(0);
    for (let frame = 2; frame < 60; frame += 1) {
      engine.update({ timestampMilliseconds: frame * 500, deltaTimeSeconds: 0.5, elapsedTimeSeconds: frame * 0.5, frameNumber: frame }, state);
    }
    expect(engine.driftPercent).toBeGreaterThan(0.5);
    const moved = engine.compose(state);
    expect(moved.bands).toHaveLength(3);
    expect(moved.bands[1]!.drift).not.toBe(still.bands[1]!.drift);
    expect(moved.bands[0]!.lift).not.toBe(still.bands[0]!.lift);
  });

  it('stands still at performance level low', () => {
    const engine = new ValleyFogEngine();
    engine.setPerformanceLevel('low');
    engine.update({ timestampMilliseconds: 0, deltaTimeSeconds: 5, elapsedTimeSeconds: 5, frameNumber: 1 }, foggyState(0.15));
    expect(engine.driftPercent).toBe(0);
    expect(engine.compose(foggyState(0.15)).bands.every((band) => band.scale === 1)).toBe(true);
  });
});
