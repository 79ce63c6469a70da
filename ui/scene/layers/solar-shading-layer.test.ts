import { describe, expect, it } from 'vitest';
import { createInitialSceneState, type SceneState } from '../scene-state';
import { SKY_PHASE_PRESETS, SKY_PHASES } from '../sky-phase';
import { LightingLayer, solarShading } from './solar-shading-layer';

function presetState(phase: keyof typeof SKY_PHASE_PRESETS): SceneState {
  const state = createInitialSceneState({ now: new Date('2025-01-15T13:00:00Z') });
  const preset = SKY_PHASE_PRESETS[phase];
  return { ...state, time: { ...state.time, dayProgress: preset.dayProgress, isDay: preset.isDay }, lighting: { ...preset.lighting } };
}

describe('solar shading', () => {
  it('shades each sky-phase preset by its light', () => {
    const opacities = SKY_PHASES.map((phase) => Number(solarShading(presetState(phase)).opacity.toFixed(3)));
    expect(opacities).toEqual([0.577, 0, 0.521, 0.727, 0.82]);
  });

  it('never shades beyond 0.82 and clamps light values', () => {
    const night = presetState('night');
    const dark = { ...night, lighting: { ambientLight: -4, skyBrightness: -1, foregroundBrightness: -9 } };
    expect(solarShading(dark).opacity).toBe(0.82);
    const bright = { ...night, time: { ...night.time, dayProgress: 0.5 }, lighting: { ambientLight: 7, skyBrightness: 7, foregroundBrightness: 7 } };
    expect(solarShading(bright).opacity).toBe(0);
  });

  it('lights a golden glow near the horizon and a blue one just below it, and leaves out glows with no light', () => {
    expect(solarShading(presetState('night')).background).toBe('none, none, rgb(2 8 18)');
    // Day progress 0.26: altitude about 5.6°, golden hour; 0.24: about -5.6°, blue hour.
    expect(solarShading({ ...presetState('day'), time: { ...presetState('day').time, dayProgress: 0.26 } }).background).toMatch(/rgba\(255, 166, 96, 0\.08\d\)/);
    expect(solarShading({ ...presetState('day'), time: { ...presetState('day').time, dayProgress: 0.24 } }).background).toMatch(/rgba\(76, 112, 176, 0\.069\)/);
  });

  it('writes the daylight factor and opacity on its element and refuses to render uninitialised', () => {
    const layer = new LightingLayer();
    const frame = { timestampMilliseconds: 0, deltaTimeSeconds: 0, elapsedTimeSeconds: 0, frameNumber: 1 };
    expect(() => layer.render(presetState('day'), frame)).toThrow('LightingLayer must be initialized before rendering.');
    const scene = document.createElement('section');
    layer.initialize(scene);
    layer.render(presetState('sunset'), frame);
    const element = scene.querySelector<HTMLElement>('.scene-layer.lighting-layer')!;
    expect(element.getAttribute('aria-hidden')).toBe('true');
    expect(element.dataset.solarLighting).toBe('0.000');
    expect(element.style.opacity).toBe('0.521');
    expect(element.style.visibility).toBe('visible');
    // Unshaded by day: hidden, so the blend costs nothing while it shows nothing.
    layer.render(presetState('day'), frame);
    expect([element.style.opacity, element.style.visibility]).toEqual(['0.000', 'hidden']);
    layer.dispose();
    expect(element.isConnected).toBe(false);
  });
});
