import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SceneOrchestrator } from '../orchestrator/scene-orchestrator';
import { createInitialSceneState } from '../scene-state';
import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';
import { atmosphereComposer } from '../atmosphere-composer';
import { CLOUD_FADE_OUT_MILLISECONDS, CloudRuntime } from './clouds/cloud-runtime';
import { FogLayer, VALLEY_FOG_SELECTOR } from './fog/valley-fog-layer';
import { CROSSFADE_MILLISECONDS } from './precipitation/precipitation-crossfade';
import { RainLayer } from './precipitation/rain-layer';

function weather(scene: HTMLElement, detail: Record<string, unknown> | null): void {
  scene.dispatchEvent(new CustomEvent(SCENE_WEATHER_CHANGE_EVENT, { detail }));
}

describe('sky layers on the scene element', () => {
  let scene: HTMLElement;
  let orchestrator: SceneOrchestrator;
  const flush = () => vi.advanceTimersByTimeAsync(0);

  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<section id="scene"><div class="master-scene"></div></section>';
    scene = document.getElementById('scene')!;
    orchestrator = new SceneOrchestrator();
    orchestrator.start(scene);
  });
  afterEach(() => {
    orchestrator.stop();
    vi.useRealTimers();
  });

  it('clouds: start hidden, fade in with cover, fade out over 500 ms, and a bare event stills the drift', async () => {
    const clouds = new CloudRuntime({ prefersReducedMotion: () => false });
    clouds.start(scene);
    const root = clouds.view.root;
    expect([root.hidden, root.dataset.cloudRuntime]).toEqual([true, 'ready']);
    weather(scene, { cloudCover: 0.5, windSpeedMetersPerSecond: 30, windDirectionDegrees: 270 });
    await flush();
    expect(root.hidden).toBe(false);
    expect(root.dataset).toMatchObject({ cloudMasses: '3', cloudMassesMid: '2', cloudMotion: 'drift', cloudTransitionPhase: 'running' });
    expect(root.style.getPropertyValue('--cloud-drift-x')).toBe('39.50px');
    weather(scene, {});
    await flush();
    expect(root.dataset).toMatchObject({ cloudMotion: 'static', cloudMasses: '3', cloudTransitionPhase: 'idle' });
    weather(scene, { cloudCover: 0 });
    await flush();
    expect([root.hidden, root.style.opacity, root.dataset.cloudTransitionPhase]).toEqual([false, '0', 'running']);
    await vi.advanceTimersByTimeAsync(CLOUD_FADE_OUT_MILLISECONDS);
    expect([root.hidden, root.dataset.cloudTransitionPhase]).toEqual([true, 'idle']);
    clouds.stop();
    expect([root.isConnected, root.dataset.cloudRuntime]).toEqual([false, 'stopped']);
  });

  it('rain: a new evaluation within the 700 ms of a fade-out cancels it and decides again', async () => {
    const rain = new RainLayer({ prefersReducedMotion: () => false });
    rain.start(scene);
    const element = scene.querySelector<HTMLElement>('.rain-layer')!;
    weather(scene, { condition: 'rain', precipitationIntensity: 2, temperatureCelsius: 5 });
    await flush();
    expect(element.dataset).toMatchObject({ rainState: 'visible', rainIntensity: 'moderate' });
    weather(scene, { condition: 'snow', precipitationIntensity: 2, temperatureCelsius: -4 });
    await flush();
    expect(element.dataset).toMatchObject({ rainState: 'transitioning', rainTransition: 'crossfade-out', rainIntensity: 'moderate' });
    await vi.advanceTimersByTimeAsync(CROSSFADE_MILLISECONDS / 2);
    weather(scene, { condition: 'rain', precipitationIntensity: 4, temperatureCelsius: 6 });
    await flush();
    expect(element.dataset).toMatchObject({ rainState: 'visible', rainIntensity: 'heavy' });
    await vi.advanceTimersByTimeAsync(CROSSFADE_MILLISECONDS);
    expect(element.dataset.rainState).toBe('visible');
    rain.stop();
    expect(scene.querySelector('.rain-layer')).toBeNull();
  });

  it('valley fog: a class of its own, and it moves with the real time between renders', async () => {
    const layer = new FogLayer({ prefersReducedMotion: () => false, now: () => Date.now() });
    layer.initialize(scene);
    const base = createInitialSceneState({ now: new Date('2026-02-15T09:00:00Z') });
    const foggy = { ...base.weather, humidity: 1, temperatureCelsius: 3, dewPointCelsius: 3, windSpeedMetersPerSecond: 6, windDirectionDegrees: 90, visibilityMeters: 400 };
    const time = { ...base.time, dayProgress: 0.15, isDay: true };
    const state = { ...base, weather: foggy, time, atmosphere: atmosphereComposer.compose(foggy, time) };
    layer.render(state, { timestampMilliseconds: Date.now(), deltaTimeSeconds: 0, elapsedTimeSeconds: 0, frameNumber: 1 });
    const root = document.querySelector<HTMLElement>(VALLEY_FOG_SELECTOR)!;
    expect(root.classList.contains('fog-layer')).toBe(false);
    expect(root.dataset).toMatchObject({ fogLifecyclePhase: 'morning', fogBandCount: '3' });
    const band = root.querySelector<HTMLElement>('.fog-band-near-valley')!;
    const before = band.style.transform;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(band.style.transform).not.toBe(before);
    expect(layer.engine.elapsedTimeSeconds).toBeGreaterThan(55);
    layer.dispose();
    expect(document.querySelector(VALLEY_FOG_SELECTOR)).toBeNull();
    await vi.advanceTimersByTimeAsync(5000);
  });
});
