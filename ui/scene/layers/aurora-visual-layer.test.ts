import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { evaluateAuroraVisual, type AuroraVisualInput } from './aurora-visual';
import { flowProgress, RIBBON_FLOWS } from './aurora-drift';
import { AuroraVisualLayer, DRIFT_STEP_MS } from './aurora-visual-layer';

const night: AuroraVisualInput = {
  preview: false, lightingPhase: 'night', lightingSource: 'auto', score: '78', sunDark: true, legacy: false, reducedMotion: false,
};

describe('evaluateAuroraVisual', () => {
  it.each([
    ['day, any score', { lightingPhase: 'day', score: '100' }, 'hidden', 'daylight', 0],
    ['night, score 2', { score: '2' }, 'hidden', 'score-below-threshold', 0],
    ['night, score 39', { score: '39' }, 'hidden', 'score-below-threshold', 0],
    ['night, overcast with K 0 (darkness alone: 25)', { score: '25' }, 'hidden', 'score-below-threshold', 0],
    ['night, no score published', { score: null }, 'hidden', 'hidden', 0],
    ['night, score 40 ("fair")', { score: '40' }, 'visible', 'visible', 0.2],
    ['night, score 78', { score: '78' }, 'visible', 'visible', 0.71],
    ['night, score 100', { score: '100' }, 'visible', 'visible', 1],
    ['the clock says night but the sun is up at the place', { sunDark: false }, 'hidden', 'daylight', 0],
    ['a forced night where the sun is up', { sunDark: false, lightingSource: 'preview' }, 'visible', 'visible', 0.71],
    ['no place known: the clock decides', { sunDark: null }, 'visible', 'visible', 0.71],
  ])('%s', (_, change, state, reason, intensity) => {
    const result = evaluateAuroraVisual({ ...night, ...change });
    expect({ state: result.visible ? 'visible' : 'hidden', reason: result.reason }).toEqual({ state, reason });
    expect(result.intensity).toBeCloseTo(intensity, 2);
  });

  it('previews a night at noon without a score, and drops motion under legacy or reduced motion', () => {
    expect(evaluateAuroraVisual({ ...night, preview: true, lightingPhase: 'day', score: null })).toMatchObject({
      visible: true, phase: 'preview-night', score: 70, intensity: 0.6, motion: 'drift', ribbonCount: 6,
    });
    expect(evaluateAuroraVisual({ ...night, legacy: true })).toMatchObject({ motion: 'static', ribbonCount: 3 });
    expect(evaluateAuroraVisual({ ...night, reducedMotion: true })).toMatchObject({ motion: 'static', ribbonCount: 6 });
  });
});

describe('AuroraVisualLayer', () => {
  let scene: HTMLElement;
  let master: HTMLElement;
  let layer: AuroraVisualLayer;
  const element = (): HTMLElement => master.querySelector('.aurora-visual-layer')!;

  beforeEach(() => {
    document.body.innerHTML = `<section id="scene" data-requested-latitude="64.1466" data-requested-longitude="-21.9426">
      <div class="master-scene" data-lighting-phase="night" data-lighting-source="auto"></div></section>`;
    scene = document.getElementById('scene')!;
    master = scene.querySelector('.master-scene')!;
  });
  afterEach(() => layer.stop());

  it('mounts six ribbons and follows the score, the lighting phase and the graphics profile', () => {
    layer = new AuroraVisualLayer({ now: () => new Date('2026-11-20T23:00:00Z'), prefersReducedMotion: () => false });
    layer.start(scene);
    expect(element().getAttribute('aria-hidden')).toBe('true');
    expect([...element().children].map((ribbon) => ribbon.className)).toEqual(
      [1, 2, 3, 4, 5, 6].map((i) => `aurora-ribbon aurora-ribbon-${i}`),
    );
    expect(element().dataset).toMatchObject({ auroraVisualState: 'hidden', auroraVisualReason: 'hidden', auroraVisualIntensity: '0.00' });

    scene.setAttribute('data-aurora-score', '78');
    layer['update']();
    expect({ ...element().dataset }).toMatchObject({
      auroraVisualState: 'visible', auroraVisualReason: 'visible', auroraVisualMotion: 'drift', auroraVisualLegacyOverride: 'inactive',
      auroraVisualPhase: 'night', auroraVisualLightingPhase: 'night', auroraVisualScore: '78.0', auroraVisualLiveScore: '78.0',
      auroraVisualIntensity: '0.71', auroraVisualPreview: 'inactive', auroraVisualRibbonCount: '6',
    });
    expect(element().style.getPropertyValue('--aurora-intensity')).toBe('0.71');

    master.setAttribute('data-lighting-phase', 'day');
    layer['update']();
    expect(element().dataset).toMatchObject({ auroraVisualState: 'hidden', auroraVisualReason: 'daylight', auroraVisualMotion: 'static' });

    master.setAttribute('data-lighting-phase', 'night');
    scene.setAttribute('data-graphics-profile', 'legacy');
    layer['update']();
    expect(element().dataset).toMatchObject({ auroraVisualState: 'visible', auroraVisualMotion: 'static', auroraVisualLegacyOverride: 'active', auroraVisualRibbonCount: '3' });

    const mounted = element();
    layer.stop();
    expect(mounted.dataset.auroraVisualState).toBe('idle');
    expect(mounted.isConnected).toBe(false);
  });

  it('keeps the ribbons off on a bright June night in Reykjavík', () => {
    layer = new AuroraVisualLayer({ now: () => new Date('2026-06-21T01:00:00Z'), prefersReducedMotion: () => false });
    scene.setAttribute('data-aurora-score', '90');
    layer.start(scene);
    expect(element().dataset).toMatchObject({ auroraVisualState: 'hidden', auroraVisualReason: 'daylight' });
  });
});

describe('stepped drift', () => {
  it('follows the CSS flows: start pose at the start, eased, alternating, the reverse ones backwards', () => {
    const [first, , , fourth] = RIBBON_FLOWS;
    expect(flowProgress(first!, 0)).toBeCloseTo(0, 3);
    expect(flowProgress(first!, 10)).toBeCloseTo(0.5, 3);
    expect(flowProgress(first!, 20)).toBeCloseTo(1, 3);
    expect(flowProgress(first!, 30)).toBeCloseTo(0.5, 3); // on its way back
    expect(flowProgress(first!, 5)).toBeLessThan(0.25); // eased in
    // Alternate-reverse with a delay of -13 s: it began 13 s ago at its end pose, and is back at the start after 28 s.
    expect(flowProgress(fourth!, -13)).toBeCloseTo(1, 3);
    expect(flowProgress(fourth!, 15)).toBeCloseTo(0, 3);
  });

  it('poses every ribbon at once while drifting, and stops when the ribbons are static', () => {
    document.body.innerHTML = `<section id="scene" data-aurora-score="90">
      <div class="master-scene" data-lighting-phase="night" data-lighting-source="preview"></div></section>`;
    const scene = document.getElementById('scene')!;
    let now = 1_000_000_000_000;
    const layer = new AuroraVisualLayer({ now: () => new Date(now), prefersReducedMotion: () => false, steppedDrift: true });
    layer.start(scene);
    const element = scene.querySelector<HTMLElement>('.aurora-visual-layer')!;
    const poses = (): string[] => [...element.querySelectorAll<HTMLElement>('.aurora-ribbon')].map((r) => r.style.getPropertyValue('--ribbon-p'));
    expect(element.dataset.auroraVisualDrift).toBe('stepped');
    expect(poses().every((p) => /^\d\.\d{3}$/.test(p))).toBe(true);
    const before = poses();
    now += DRIFT_STEP_MS;
    layer['step']();
    expect(poses()).not.toEqual(before);

    scene.setAttribute('data-graphics-profile', 'legacy');
    layer['update']();
    const still = poses();
    now += DRIFT_STEP_MS;
    layer['step']();
    expect(poses()).toEqual(still);
    layer.stop();
  });
});
