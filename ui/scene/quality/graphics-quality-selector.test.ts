import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import indexHtml from '../../index.html?raw';
import { SceneRuntime } from '../scene-runtime';
import { GraphicsQualitySelector, MONITOR_REFRESH_MS } from './graphics-quality-selector';
import { reasonLine } from './quality-monitor';
import { findQualityProfile, QUALITY_PROFILE_CHANGE_EVENT, type QualityProfileChangeDetail } from './quality-profiles';

const BODY = /<body>([\s\S]*)<\/body>/.exec(indexHtml)?.[1] ?? '';
let selector: GraphicsQualitySelector;
let scene: HTMLElement;
let panel: HTMLElement;
const text = (id: string): string => document.getElementById(id)?.textContent ?? '';

function measure(fps: number, frameTime = 1000 / fps): void {
  panel.dataset.diagnosticsFps = String(fps);
  panel.dataset.diagnosticsFrameTime = frameTime.toFixed(1);
}

function choose(value: string): void {
  const select = document.getElementById('developer-quality-profile') as HTMLSelectElement;
  select.value = value;
  select.dispatchEvent(new Event('change'));
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  document.body.innerHTML = BODY;
  scene = document.getElementById('scene')!;
  panel = document.getElementById('developer-panel')!;
  selector = new GraphicsQualitySelector();
});

afterEach(() => {
  selector.stop();
  vi.useRealTimers();
});

describe('graphics quality selector', () => {
  it('starts on auto (balanced), above the simulation controls, and announces it', () => {
    const events: QualityProfileChangeDetail[] = [];
    const record = (event: Event) => events.push((event as CustomEvent<QualityProfileChangeDetail>).detail);
    window.addEventListener(QUALITY_PROFILE_CHANGE_EVENT, record);
    selector.start();
    window.removeEventListener(QUALITY_PROFILE_CHANGE_EVENT, record);
    const section = document.querySelector('.developer-quality-section')!;
    expect(section.nextElementSibling?.classList.contains('developer-controls')).toBe(true);
    expect(events).toEqual([{ selection: 'auto', profileId: 'balanced' }]);
    expect(text('developer-quality-active')).toBe('Auto · Balanced');
    expect([...document.querySelectorAll('#developer-quality-profile option')].map((o) => o.textContent)).toEqual([
      'Auto (Balanced núna)', 'Ultra · 60 FPS', 'High · 60 FPS', 'Balanced · 45 FPS', 'Low · 30 FPS', 'Battery Saver · 24 FPS',
    ]);
    expect(text('quality-hud-reason')).toBe('Mælingar hitna upp…');
    expect(text('quality-hud-target')).toBe('45');
  });

  it('"battery-saver" by hand: level low on the scene, target 24, a problem only below 16 FPS', () => {
    const runtime = new SceneRuntime(scene);
    runtime.start();
    selector.start();
    choose('battery-saver');
    runtime.stop();
    expect({ ...scene.dataset }).toMatchObject({
      qualitySelection: 'battery-saver', qualityProfile: 'battery-saver', qualityTargetFps: '24',
      qualityCloudMasses: '6', qualityVolumeLayers: '2', qualityPerformanceLevel: 'low',
    });
    expect(text('developer-quality-active')).toBe('Battery Saver');
    expect(text('quality-hud-target')).toBe('24');
    measure(16);
    selector.refresh();
    expect(text('quality-hud-reason')).toBe('Battery Saver heldur 16 FPS. HUD safnar afkasta- og camera-mælingum.');
    measure(15);
    selector.refresh();
    expect(text('quality-hud-reason')).toBe('FPS er undir 24. Næsta skref er að einangra CSS og compositor-kostnað.');
  });

  it('under auto, follows the master scene to legacy within one refresh, with a fresh history', () => {
    selector.start();
    measure(50);
    vi.advanceTimersByTime(MONITOR_REFRESH_MS);
    measure(20, 50);
    vi.advanceTimersByTime(MONITOR_REFRESH_MS);
    expect(panel.dataset.qualityHudAverageFps).toBe('35.0');
    scene.setAttribute('data-graphics-profile', 'legacy');
    vi.advanceTimersByTime(MONITOR_REFRESH_MS);
    expect(selector.effectiveProfile.id).toBe('low');
    expect(scene.dataset.qualityProfile).toBe('low');
    expect(text('developer-quality-active')).toBe('Auto · Low');
    expect(panel.dataset).toMatchObject({ qualityHudProfile: 'low', qualityHudAverageFps: '20.0', qualityHudMinimumFps: '20', qualityHudMaximumFps: '20' });
    expect(text('quality-hud-reason')).toBe('Auto valdi Low vegna legacy graphics. Núverandi mæling er 20 FPS (50.0 ms á ramma).');
    // A hand-picked profile is not overruled by the fallback.
    choose('high');
    vi.advanceTimersByTime(MONITOR_REFRESH_MS);
    expect(selector.effectiveProfile.id).toBe('high');
  });

  it('fills the monitor from the meter, the master scene and the camera; "—" where nothing is known', () => {
    selector.start();
    expect(text('quality-hud-fps')).toBe('—');
    expect(text('quality-hud-camera-position')).toBe('—');
    const master = document.createElement('div');
    master.className = 'master-scene';
    Object.assign(master.dataset, { motionProfile: 'ambient', measuredMotionFps: '58', viewportProfile: 'wide', artworkScene: 'reykjavik-horizon' });
    scene.append(master);
    Object.assign(scene.dataset, {
      cameraState: 'active', cameraMotion: 'drift', cameraPositionX: '0.120', cameraPositionY: '-0.050', cameraCycleSeconds: '48',
      cameraAmplitudeX: '0.34', cameraAmplitudeY: '0.16',
    });
    measure(42, 23.8);
    selector.refresh();
    expect(text('quality-hud-fps')).toBe('42');
    expect(text('quality-hud-frame-time')).toBe('23.8 ms');
    expect(text('quality-hud-average')).toBe('42.0 FPS');
    expect(text('quality-hud-range')).toBe('42 / 42');
    expect(text('quality-hud-motion')).toBe('ambient · 58 FPS');
    expect(text('quality-hud-camera')).toBe('active · drift');
    expect(text('quality-hud-camera-position')).toBe('0.120% / -0.050%');
    expect(text('quality-hud-camera-cycle')).toBe('48 s');
    expect(text('quality-hud-camera-amplitude')).toBe('0.34% / 0.16%');
    expect(text('quality-hud-camera-zoom')).toBe('—');
  });

  it('stops its timer and takes its section away', () => {
    selector.start();
    selector.stop();
    expect(document.querySelector('.developer-quality-section')).toBeNull();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('reason line', () => {
  const balanced = findQualityProfile('balanced')!;
  const base = { frameTimeMs: 25, selection: 'balanced', graphicsProfile: 'standard', motionProfile: 'ambient', profile: balanced };
  it.each([
    [{ fps: 0 }, 'Mælingar hitna upp…'],
    [{ fps: 40 }, 'Balanced heldur 40 FPS. HUD safnar afkasta- og camera-mælingum.'],
    [{ fps: 37 }, 'Balanced heldur 37 FPS. HUD safnar afkasta- og camera-mælingum.'],
    [{ fps: 36 }, 'FPS er undir 45. Næsta skref er að einangra CSS og compositor-kostnað.'],
    [{ fps: 30, motionProfile: 'static' }, 'Artwork motion er óvirkt. Núverandi mæling er 30 FPS (25.0 ms á ramma).'],
    // Legacy explains itself only when auto chose because of it.
    [{ fps: 30, graphicsProfile: 'legacy' }, 'FPS er undir 45. Næsta skref er að einangra CSS og compositor-kostnað.'],
  ])('%o', (input, expected) => {
    expect(reasonLine({ ...base, ...input })).toBe(expected);
  });
});
