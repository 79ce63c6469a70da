import { afterEach, describe, expect, it } from 'vitest';
import { localization } from '../core/i18n';
import { SceneRuntime } from './scene-runtime';
import { createInitialSceneState } from './scene-state';
import { SKY_PHASE_PRESETS, skyPhaseOf, stepSkyPhase, type SkyPhase } from './sky-phase';
import { SkyPhaseControls } from './sky-phase-controls';

describe('sky phase of a time record', () => {
  it.each([
    [true, 0.1999, 'dawn'],
    [true, 0.2, 'day'],
    [true, 0.7199, 'day'],
    [true, 0.72, 'sunset'],
    [true, 0.86, 'twilight'],
    [false, 0.0799, 'night'],
    [false, 0.08, 'twilight'],
    [false, 0.9199, 'twilight'],
    [false, 0.92, 'night'],
    [false, 1.4, 'night'],
    [true, -1, 'dawn'],
  ] as const)('isDay %s at %f is %s', (isDay, dayProgress, phase) => {
    expect(skyPhaseOf({ isDay, dayProgress })).toBe(phase);
  });
});

describe('stepping the sky phase', () => {
  const noonState = () => ({ ...createInitialSceneState(), time: { ...createInitialSceneState().time, isDay: true, dayProgress: 0.5 } });

  it('walks the presets in order and wraps from night to dawn', () => {
    let state = noonState();
    const seen: SkyPhase[] = [];
    for (let press = 0; press < 5; press += 1) {
      state = stepSkyPhase(state, new Date(0));
      const phase = skyPhaseOf(state.time);
      seen.push(phase);
      const preset = SKY_PHASE_PRESETS[phase];
      expect(state.time).toMatchObject({ dayProgress: preset.dayProgress, isDay: preset.isDay, currentTime: new Date(0) });
      expect(state.lighting).toEqual(preset.lighting);
      expect(state.layers.stars).toBe(phase === 'night');
      expect(state.layers.moon).toBe(phase === 'night');
    }
    expect(seen).toEqual(['sunset', 'twilight', 'night', 'dawn', 'day']);
  });

  it('leaves the atmosphere as it was', () => {
    const state = noonState();
    expect(stepSkyPhase(state).atmosphere).toBe(state.atmosphere);
  });
});

describe('SkyPhaseControls', () => {
  let runtime: SceneRuntime;
  let controls: SkyPhaseControls;

  afterEach(() => {
    controls.stop();
    runtime.stop();
    document.body.replaceChildren();
    localization.setLanguage('is');
  });

  it('publishes the phase and captions the button with the phase it goes to', () => {
    document.body.innerHTML = '<section id="scene"></section><button id="toggle-time">Skipta í nótt</button>';
    const scene = document.getElementById('scene')!;
    const button = document.getElementById('toggle-time')!;
    // 13:00 UTC in mid-January: the short Reykjavík day.
    runtime = new SceneRuntime(scene, { now: () => new Date('2025-01-15T13:00:00Z'), fogLayer: null });
    controls = new SkyPhaseControls(runtime, scene);
    controls.start();
    runtime.start();
    expect(scene.dataset).toMatchObject({ skyPhase: 'day', time: 'day' });
    expect(button.textContent).toBe('Næst: Sólsetur');
    expect(button.getAttribute('aria-label')).toBe('Sýna næsta himinstig');

    button.click();
    button.click();
    expect(scene.dataset).toMatchObject({ skyPhase: 'twilight', time: 'night' });
    expect(button.textContent).toBe('Næst: Nótt');

    localization.setLanguage('en');
    expect(button.textContent).toBe('Next: Night');
    expect(button.getAttribute('aria-label')).toBe('Show next sky phase');
  });
});
