import { afterEach, describe, expect, it, vi } from 'vitest';
import { composeFog } from './atmosphere-composer';
import { LayerManager } from './layer-manager';
import { RenderPipeline } from './render-pipeline';
import type { SceneLayer } from './scene-layer';
import { SceneRuntime } from './scene-runtime';
import { DEFAULT_SCENE_WEATHER, SCENE_WEATHER_CHANGE_EVENT } from './scene-weather';
import { publishSceneWeather } from './scene-weather-publisher';

function recordingLayer(id: string, log: string[], enabled = true): SceneLayer {
  return {
    id,
    initialize: () => log.push(`${id}:initialize`),
    isEnabled: () => enabled,
    update: (frame) => log.push(`${id}:update:${frame.frameNumber}`),
    render: (_state, frame) => log.push(`${id}:render:${frame.frameNumber}`),
    resize: (width, height) => log.push(`${id}:resize:${width}x${height}`),
    setPerformanceLevel: (level) => log.push(`${id}:level:${level}`),
    dispose: () => log.push(`${id}:dispose`),
  };
}

describe('render pipeline', () => {
  it('orders layers by stage, then order number, then registration', () => {
    const log: string[] = [];
    const manager = new LayerManager()
      .register('lighting', recordingLayer('lighting', log))
      .register('fog', recordingLayer('fog-b', log), 2)
      .register('sky', recordingLayer('sky', log))
      .register('fog', recordingLayer('fog-a', log), 1)
      .register('fog', recordingLayer('fog-c', log), 2);
    expect(manager.describePipeline()).toEqual(['sky', 'fog-a', 'fog-b', 'fog-c', 'lighting']);
    expect(() => manager.register('terrain', recordingLayer('sky', log))).toThrow('Atmosphere layer already registered: sky');
  });

  it('visits only enabled layers, resizes all and disposes in reverse', () => {
    const log: string[] = [];
    const pipeline = new RenderPipeline([recordingLayer('fog', log, false), recordingLayer('lighting', log)]);
    const frame = { timestampMilliseconds: 0, deltaTimeSeconds: 0, elapsedTimeSeconds: 0, frameNumber: 7 };
    const state = {} as never;
    expect(() => pipeline.render(frame, state)).toThrow('RenderPipeline must be initialized before use.');
    pipeline.initialize(document.createElement('div'));
    pipeline.update(frame, state);
    pipeline.render(frame, state);
    pipeline.resize(-5, 300);
    pipeline.dispose();
    expect(log).toEqual([
      'fog:initialize',
      'lighting:initialize',
      'lighting:update:7',
      'lighting:render:7',
      'fog:resize:0x300',
      'lighting:resize:0x300',
      'lighting:dispose',
      'fog:dispose',
    ]);
    expect(pipeline.isInitialized).toBe(false);
  });
});

describe('SceneRuntime', () => {
  let runtime: SceneRuntime;
  afterEach(() => {
    runtime.stop();
    document.body.replaceChildren();
  });

  function create(log: string[] = []): HTMLElement {
    const scene = document.createElement('section');
    document.body.append(scene);
    runtime = new SceneRuntime(scene, { fogLayer: () => recordingLayer('fog', log), now: () => new Date('2025-01-15T13:00:00Z') });
    return scene;
  }

  it('renders on start, on update and on a performance change, numbering frames', () => {
    const log: string[] = [];
    create(log);
    const frames: number[] = [];
    runtime.subscribe(() => frames.push(frames.length + 1));
    runtime.start();
    runtime.update((state) => ({ ...state, weather: { ...state.weather, temperatureCelsius: -3 } }));
    runtime.setPerformanceLevel('low');
    expect(frames).toEqual([1, 2, 3]);
    expect(log.filter((entry) => entry.startsWith('fog:render'))).toEqual(['fog:render:1', 'fog:render:2', 'fog:render:3']);
    expect(log).toContain('fog:level:low');
    expect(runtime.getState().weather.temperatureCelsius).toBe(-3);
  });

  it('maps a quality-profile change to its performance level', () => {
    const scene = create();
    runtime.start();
    window.dispatchEvent(new CustomEvent('frelka:quality-profile-change', { detail: { selection: 'battery-saver', profileId: 'battery-saver' } }));
    expect(scene.dataset.qualityPerformanceLevel).toBe('low');
    expect(runtime.getState().performanceLevel).toBe('low');
    window.dispatchEvent(new CustomEvent('frelka:quality-profile-change', { detail: { profileId: 'nonsense' } }));
    expect(runtime.getState().performanceLevel).toBe('low');
  });

  it('resets to the sun-derived initial state and stops cleanly', () => {
    const log: string[] = [];
    const scene = create(log);
    runtime.start();
    runtime.update((state) => ({ ...state, performanceLevel: 'high', lighting: { ambientLight: 0, skyBrightness: 0, foregroundBrightness: 0 } }));
    runtime.reset();
    expect(runtime.getState()).toMatchObject({ performanceLevel: 'balanced', lighting: { ambientLight: 1 } });
    const listener = vi.fn();
    runtime.subscribe(listener);
    runtime.stop();
    runtime.update((state) => state);
    expect(listener).not.toHaveBeenCalled();
    expect(scene.querySelector('.lighting-layer')).toBeNull();
    expect(log.at(-1)).toBe('fog:dispose');
  });
});

describe('scene weather publication', () => {
  it('writes the weather attributes before a non-bubbling event on the scene itself', () => {
    const scene = document.createElement('section');
    document.body.append(scene);
    const seen: unknown[] = [];
    const bubbled = vi.fn();
    document.body.addEventListener(SCENE_WEATHER_CHANGE_EVENT, bubbled);
    scene.addEventListener(SCENE_WEATHER_CHANGE_EVENT, (event) => seen.push([scene.dataset.weatherTemperature, (event as CustomEvent).detail]));
    publishSceneWeather(scene, { ...DEFAULT_SCENE_WEATHER, temperatureCelsius: -0.001, windDirectionDegrees: 12.345 });
    expect(seen).toEqual([['0.00', expect.objectContaining({ temperatureCelsius: -0.001 })]]);
    expect(scene.dataset).toMatchObject({ weatherWindDirection: '12.3', weatherHumidity: '0.720', weatherVisibility: '10000' });
    expect(bubbled).not.toHaveBeenCalled();
    scene.remove();
  });
});

describe('fog composition', () => {
  it('thickens saturated calm air and thins it in wind', () => {
    const saturated = { ...DEFAULT_SCENE_WEATHER, humidity: 1, dewPointCelsius: 10, visibilityMeters: 0, windSpeedMetersPerSecond: 0 };
    const morning = composeFog(saturated, { dayProgress: 0.12, isDay: true });
    expect(morning).toMatchObject({ layerCount: 2, color: 'rgba(218, 229, 235, 1)' });
    expect(morning.density).toBeCloseTo(1);
    expect(morning.baseHeight).toBeCloseTo(0.08);
    expect(morning.layerHeight).toBeCloseTo(0.36);
    expect(morning.visibilityReduction).toBeCloseTo(0.72);
    const windy = composeFog({ ...saturated, windSpeedMetersPerSecond: 12 }, { dayProgress: 0.95, isDay: false });
    // 0.38 + 0.32 + 0.2 + 0.1 × 0.25 − 0.42
    expect(windy.density).toBeCloseTo(0.505);
    expect(windy.color).toBe('rgba(119, 135, 154, 1)');
    expect(composeFog(DEFAULT_SCENE_WEATHER, { dayProgress: 0.5, isDay: true }).layerCount).toBe(1);
  });
});
