import { afterEach, describe, expect, it } from 'vitest';
import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';
import { normalizeOrchestratorWeather } from './orchestrator-weather';
import { planScene } from './scene-plan';
import { SceneOrchestrator } from './scene-orchestrator';

const base = { condition: 'cloudy', temperatureCelsius: 5, dewPointCelsius: -5, humidity: 0.5, cloudCover: 0.5, visibilityMeters: 20000 };
const plan = (input: Record<string, unknown>) => planScene(normalizeOrchestratorWeather({ ...base, ...input }));

describe('scene plan', () => {
  it.each([
    ['rain below 0.1 mm/h is no precipitation', { condition: 'rain', precipitationIntensity: 0.09 }, 'none'],
    ['rain at 0.1 mm/h', { condition: 'rain', precipitationIntensity: 0.1 }, 'rain'],
    ['storm at 1 °C is snow', { condition: 'storm', precipitationIntensity: 2, temperatureCelsius: 1 }, 'snow'],
    ['storm at 1.1 °C is rain', { condition: 'storm', precipitationIntensity: 2, temperatureCelsius: 1.1 }, 'rain'],
    ['snow condition wins over a warm temperature', { condition: 'snow', precipitationIntensity: 1, temperatureCelsius: 4 }, 'snow'],
    ['rain condition wins over frost', { condition: 'rain', precipitationIntensity: 1, temperatureCelsius: -3 }, 'rain'],
    ['the older field name is accepted', { condition: 'rain', precipitationRate: 1 }, 'rain'],
  ])('%s', (_name, input, mode) => {
    const result = plan(input);
    expect(result.precipitationMode).toBe(mode);
    expect(result.rain).toBe(mode === 'rain' ? 'active' : 'inactive');
    expect(result.snow).toBe(mode === 'snow' ? 'active' : 'inactive');
  });

  it.each([
    ['250 m is dense whatever the condition', { condition: 'clear', visibilityMeters: 250 }, 'dense', 'obscured'],
    ['fog at 600 m is moderate', { condition: 'fog', visibilityMeters: 600 }, 'moderate', 'reduced'],
    ['fog at 500 m is dense', { condition: 'fog', visibilityMeters: 500 }, 'dense', 'obscured'],
    ['saturated air is dense', { humidity: 0.99, temperatureCelsius: 3, dewPointCelsius: 2.6 }, 'dense', 'obscured'],
    ['humidity 0.96 with a spread of exactly 1 °C', { humidity: 0.96, temperatureCelsius: 3, dewPointCelsius: 2 }, 'moderate', 'reduced'],
    ['5001 m with humidity 0.89 is clear', { visibilityMeters: 5001, humidity: 0.89, temperatureCelsius: 3, dewPointCelsius: 2.5 }, 'none', 'normal'],
    ['5000 m is light', { visibilityMeters: 5000 }, 'light', 'normal'],
  ])('%s', (_name, input, fogLevel, cloudVisibility) => {
    const result = plan(input);
    expect(result.fogLevel).toBe(fogLevel);
    expect(result.cloudVisibility).toBe(cloudVisibility);
    expect(result.fog).toBe(fogLevel === 'none' ? 'inactive' : 'active');
  });

  it('needs more than 1 % cloud cover for the cloud layer', () => {
    expect(plan({ cloudCover: 0.01 }).clouds).toBe('inactive');
    expect(plan({ cloudCover: 0.011 }).clouds).toBe('active');
  });

  it('replaces missing and non-finite inputs by the defaults', () => {
    expect(normalizeOrchestratorWeather({ temperatureCelsius: Number.NaN, windDirectionDegrees: -90, humidity: 3, condition: 'hail' })).toEqual({
      temperatureCelsius: 10,
      precipitationRate: 0,
      windSpeed: 0,
      windDirection: 270,
      cloudCover: 0,
      humidity: 1,
      visibilityMeters: 50000,
      dewPointCelsius: 2,
      condition: 'unknown',
    });
    // A non-finite primary name falls through to the other naming.
    expect(normalizeOrchestratorWeather({ windSpeedMetersPerSecond: Infinity, windSpeed: 4 }).windSpeed).toBe(4);
  });
});

describe('SceneOrchestrator', () => {
  let scene: HTMLElement;
  let orchestrator: SceneOrchestrator;

  function start(): void {
    scene = document.createElement('section');
    document.body.append(scene);
    orchestrator = new SceneOrchestrator();
    orchestrator.start(scene);
  }

  function send(detail?: unknown): void {
    scene.dispatchEvent(new CustomEvent(SCENE_WEATHER_CHANGE_EVENT, { detail }));
  }

  const transitions = () => ({
    kind: scene.dataset.sceneTransition,
    state: scene.dataset.sceneTransitionState,
    from: scene.dataset.sceneTransitionFrom,
    to: scene.dataset.sceneTransitionTo,
    rain: scene.dataset.sceneTransitionRain,
    snow: scene.dataset.sceneTransitionSnow,
    fog: scene.dataset.sceneTransitionFog,
    clouds: scene.dataset.sceneTransitionClouds,
  });

  afterEach(() => {
    orchestrator.stop();
    scene.remove();
  });

  it('publishes every attribute with its number format', () => {
    start();
    send({
      condition: 'rain',
      temperatureCelsius: 3.456,
      dewPointCelsius: -0.04,
      humidity: 0.8765,
      cloudCover: 0.333,
      precipitationIntensity: 1.005,
      windSpeedMetersPerSecond: 7.25,
      windDirectionDegrees: 359.6,
      visibilityMeters: 8400.5,
    });
    const published = Object.fromEntries(
      Object.entries(scene.dataset).filter(([key]) => key.startsWith('scene')),
    );
    expect(published).toEqual({
      sceneTemperature: '3.5',
      scenePrecipitation: '1.00',
      scenePrecipitationMode: 'rain',
      sceneFogLevel: 'none',
      sceneWindSpeed: '7.3',
      sceneWindDirection: '360',
      sceneCloudCover: '0.33',
      sceneCloudVisibility: 'normal',
      sceneHumidity: '0.88',
      sceneVisibility: '8401',
      sceneDewPoint: '0.0',
      sceneCondition: 'rain',
      scenePlanRain: 'active',
      scenePlanSnow: 'inactive',
      scenePlanFog: 'inactive',
      scenePlanClouds: 'active',
      scenePlan: 'v1',
      sceneTransition: 'fade-in',
      sceneTransitionState: 'planned',
      sceneTransitionFrom: 'none',
      sceneTransitionTo: 'rain',
      sceneTransitionRain: 'fade-in',
      sceneTransitionSnow: 'instant',
      sceneTransitionFog: 'instant',
      sceneTransitionClouds: 'fade-in',
      sceneTransitionEngine: 'v1-plan',
      sceneEngine: 'v1-orchestrate',
    });
  });

  it('starts from its default weather with every transition instant', () => {
    start();
    expect(scene.dataset.sceneCondition).toBe('unknown');
    expect(scene.dataset.sceneVisibility).toBe('50000');
    expect(transitions()).toMatchObject({ kind: 'instant', state: 'idle', rain: 'instant', clouds: 'instant' });
  });

  it('crossfades rain into snow, then settles on the next event', () => {
    start();
    const rain = { ...base, condition: 'rain', precipitationIntensity: 2, temperatureCelsius: 3 };
    const snow = { ...rain, condition: 'snow', temperatureCelsius: -1 };
    send(rain);
    send(snow);
    expect(transitions()).toEqual({ kind: 'crossfade', state: 'planned', from: 'rain', to: 'snow', rain: 'crossfade', snow: 'crossfade', fog: 'instant', clouds: 'instant' });
    send(snow);
    expect(transitions()).toEqual({ kind: 'instant', state: 'idle', from: 'snow', to: 'snow', rain: 'instant', snow: 'instant', fog: 'instant', clouds: 'instant' });
  });

  it('fades fog and clouds in and out, first moving layer naming the kind', () => {
    start();
    send({ ...base, cloudCover: 0 });
    send({ ...base, cloudCover: 0.9, visibilityMeters: 900 });
    expect(transitions()).toMatchObject({ kind: 'fade-in', fog: 'fade-in', clouds: 'fade-in', rain: 'instant' });
    send({ ...base, cloudCover: 0.9, condition: 'rain', precipitationIntensity: 1 });
    expect(transitions()).toMatchObject({ kind: 'fade-in', rain: 'fade-in', fog: 'fade-out' });
  });

  it('keeps its weather on an event without detail and republishes it settled', () => {
    start();
    send({ ...base, condition: 'rain', precipitationIntensity: 3, temperatureCelsius: 6.2 });
    send();
    expect(scene.dataset.sceneTemperature).toBe('6.2');
    expect(scene.dataset.scenePrecipitationMode).toBe('rain');
    expect(transitions()).toMatchObject({ kind: 'instant', state: 'idle' });
    send({});
    expect(orchestrator.getState().condition).toBe('rain');
  });

  it('stops listening on stop and starts over with instant transitions', () => {
    start();
    send({ ...base, condition: 'rain', precipitationIntensity: 3 });
    orchestrator.stop();
    send({ ...base, condition: 'snow', precipitationIntensity: 3 });
    expect(scene.dataset.scenePrecipitationMode).toBe('rain');
  });
});
