import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { lightingPhaseAt } from './lighting-phase';
import { LightingPhaseLayer } from './lighting-phase-layer';

// Local wall-clock times: the rule uses the computer's own zone.
const at = (hours: number, minutes: number) => new Date(2025, 0, 15, hours, minutes);

describe('lighting phase of the wall clock', () => {
  it.each([
    [0, 0, 'night'],
    [4, 29, 'night'],
    [4, 30, 'dawn'],
    [6, 59, 'dawn'],
    [7, 0, 'day'],
    [18, 29, 'day'],
    [18, 30, 'sunset'],
    [21, 59, 'sunset'],
    [22, 0, 'night'],
  ])('%i:%i is %s', (hours, minutes, phase) => {
    expect(lightingPhaseAt(at(hours, minutes))).toBe(phase);
  });
});

describe('LightingPhaseLayer', () => {
  let scene: HTMLElement;
  let master: HTMLElement;
  let clock: Date;
  let layer: LightingPhaseLayer;

  beforeEach(() => {
    vi.useFakeTimers();
    scene = document.createElement('section');
    master = document.createElement('div');
    master.className = 'master-scene';
    scene.append(master);
    document.body.append(scene);
    clock = at(12, 0);
    layer = new LightingPhaseLayer({ now: () => clock, prefersReducedMotion: () => false });
  });

  afterEach(() => {
    layer.stop();
    scene.remove();
    vi.useRealTimers();
  });

  const element = () => master.querySelector<HTMLElement>('.lighting-layer')!;
  const flush = () => vi.advanceTimersByTimeAsync(0);

  it('grades the artwork for the clock phase and follows the minute tick', async () => {
    layer.start(scene);
    expect(element().dataset).toMatchObject({
      lightingState: 'active',
      lightingPhase: 'day',
      lightingSource: 'auto',
      lightingTransition: 'smooth',
      lightingLegacyOverride: 'inactive',
      lightingBrightness: '1.00',
    });
    clock = at(22, 0);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(element().dataset).toMatchObject({ lightingPhase: 'night', lightingBrightness: '0.36', lightingContrast: '1.18', lightingSaturation: '0.56' });
    expect(element().style.getPropertyValue('--lighting-tint')).toBe('rgb(8 22 58 / 0.56)');
    expect(master.dataset).toMatchObject({ lightingPhase: 'night', lightingSource: 'auto' });
    expect(master.style.getPropertyValue('--lighting-brightness')).toBe('0.36');
  });

  it('takes a valid override as a preview and ignores any other value', async () => {
    layer.start(scene);
    scene.setAttribute('data-lighting-phase-override', 'sunset');
    await flush();
    expect(element().dataset).toMatchObject({ lightingPhase: 'sunset', lightingSource: 'preview' });
    scene.setAttribute('data-lighting-phase-override', 'twilight');
    await flush();
    expect(element().dataset).toMatchObject({ lightingPhase: 'day', lightingSource: 'auto' });
  });

  it('goes static under the legacy graphics profile', async () => {
    layer.start(scene);
    scene.setAttribute('data-graphics-profile', 'legacy');
    await flush();
    expect(element().dataset).toMatchObject({ lightingTransition: 'static', lightingLegacyOverride: 'active' });
  });

  it('does nothing without a master scene and cleans up on stop', async () => {
    const bare = document.createElement('section');
    const idle = new LightingPhaseLayer();
    idle.start(bare);
    expect(bare.querySelector('.lighting-layer')).toBeNull();
    idle.stop();

    layer.start(scene);
    const mounted = element();
    layer.stop();
    expect(mounted.isConnected).toBe(false);
    expect(mounted.dataset.lightingState).toBe('idle');
    expect(vi.getTimerCount()).toBe(0);
    expect(master.dataset.lightingPhase).toBe('day');
  });
});
