import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ArtworkBaker } from './artwork-baker';
import type { ArtworkGrade } from './artwork-grade';
import { GRADE_EASE_MILLISECONDS, GRADE_EASE_STEPS, GradedArtwork, mixGrade } from './graded-artwork';

const SOURCE = 'http://scene.test/horizon.webp';

/** Bakes on demand: each call waits until the test resolves it. */
class ManualBaker implements ArtworkBaker {
  readonly calls: { grade: ArtworkGrade; resolve: (url: string | null) => void }[] = [];
  readonly released: string[] = [];
  bake(_source: string, grade: ArtworkGrade): Promise<string | null> {
    return new Promise((resolve) => this.calls.push({ grade, resolve }));
  }
  release(url: string): void {
    this.released.push(url);
  }
  async finish(index: number, url: string | null): Promise<void> {
    this.calls[index]!.resolve(url);
    await vi.advanceTimersByTimeAsync(0);
  }
}

describe('GradedArtwork', () => {
  let root: HTMLElement;
  let artwork: HTMLImageElement;
  let baker: ManualBaker;
  let clock: number;
  let graded: GradedArtwork;

  /** Writes a grade the way the lighting-phase layer does. */
  async function grade(brightness: number, tint: string): Promise<void> {
    root.style.setProperty('--lighting-brightness', String(brightness));
    root.style.setProperty('--lighting-contrast', '1.18');
    root.style.setProperty('--lighting-saturation', '0.56');
    root.style.setProperty('--lighting-tint', tint);
    await vi.advanceTimersByTimeAsync(0);
  }

  async function elapse(milliseconds: number): Promise<void> {
    clock += milliseconds;
    await vi.advanceTimersByTimeAsync(milliseconds);
  }

  const mode = () => root.getAttribute('data-artwork-grade');

  beforeEach(() => {
    vi.useFakeTimers();
    clock = 0;
    root = document.createElement('div');
    artwork = document.createElement('img');
    root.append(artwork);
    document.body.append(root);
    baker = new ManualBaker();
    graded = new GradedArtwork(root, artwork, baker, SOURCE, () => clock);
    graded.start();
  });

  afterEach(() => {
    graded.stop();
    root.remove();
    vi.useRealTimers();
  });

  it('bakes nothing until a grade is written, then shows the first grade baked at once', async () => {
    expect([mode(), artwork.src, baker.calls.length]).toEqual(['live', SOURCE, 0]);
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    expect(baker.calls[0]!.grade).toEqual({ brightness: 0.36, contrast: 1.18, saturation: 0.56, tint: 'rgb(8 22 58 / 0.56)' });
    await baker.finish(0, 'blob:night');
    expect([mode(), artwork.src]).toEqual(['baked', 'blob:night']);
  });

  it('eases a later grade in baked steps from the one on screen, never live', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await baker.finish(0, 'blob:night');
    await grade(0.98, 'rgb(255 174 112 / 0.12)');
    const shown: string[] = [];
    for (let step = 1; step <= GRADE_EASE_STEPS; step += 1) {
      expect(mode()).toBe('baked');
      await baker.finish(step, `blob:step-${step}`);
      await elapse(GRADE_EASE_MILLISECONDS / GRADE_EASE_STEPS);
      shown.push(artwork.src);
    }
    expect(shown).toEqual(['blob:step-1', 'blob:step-2', 'blob:step-3', 'blob:step-4']);
    expect(baker.calls[1]!.grade).toEqual({ brightness: 0.515, contrast: 1.18, saturation: 0.56, tint: 'rgb(70 60 72 / 0.45)' });
    expect(baker.calls[GRADE_EASE_STEPS]!.grade.tint).toBe('rgb(255 174 112 / 0.12)');
    expect(baker.released).toEqual(['blob:night', 'blob:step-1', 'blob:step-2', 'blob:step-3']);
  });

  it('releases a step a newer grade has overtaken and eases from what is on screen', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await baker.finish(0, 'blob:night');
    await grade(0.98, 'rgb(255 174 112 / 0.12)');
    await baker.finish(1, 'blob:dawn-1');
    await grade(0.94, 'rgb(255 126 82 / 0.16)');
    await elapse(GRADE_EASE_MILLISECONDS);
    expect(baker.released).toContain('blob:dawn-1');
    expect(artwork.src).toBe('blob:night');
    expect(baker.calls[2]!.grade).toEqual(mixGrade({ brightness: 0.36, contrast: 1.18, saturation: 0.56, tint: 'rgb(8 22 58 / 0.56)' }, { brightness: 0.94, contrast: 1.18, saturation: 0.56, tint: 'rgb(255 126 82 / 0.16)' }, 0.25));
  });

  it('mixes a tint into a transparent one by strength only', () => {
    const day = { brightness: 1, contrast: 1, saturation: 1, tint: 'transparent' };
    expect(mixGrade(day, { ...day, tint: 'rgb(8 22 58 / 0.56)' }, 0.5).tint).toBe('rgb(8 22 58 / 0.28)');
  });

  it('drops a copy that a newer grade has overtaken', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await grade(0.94, 'rgb(255 126 82 / 0.16)');
    await baker.finish(0, 'blob:stale');
    expect([mode(), baker.released]).toEqual(['live', ['blob:stale']]);
    await baker.finish(1, 'blob:sunset');
    await elapse(GRADE_EASE_MILLISECONDS + 500);
    expect([mode(), artwork.src]).toEqual(['baked', 'blob:sunset']);
  });

  it('stays live when the engine cannot make a copy, and ignores unrelated style writes', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await baker.finish(0, null);
    root.style.setProperty('--camera-zoom', '1.01');
    await vi.advanceTimersByTimeAsync(0);
    expect([mode(), artwork.src, baker.calls.length]).toEqual(['live', SOURCE, 1]);
  });

  it('returns to the plain artwork and releases its copy on stop', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await baker.finish(0, 'blob:night');
    graded.stop();
    expect([mode(), artwork.src, baker.released]).toEqual(['live', SOURCE, ['blob:night']]);
    await grade(0.5, 'rgb(8 22 58 / 0.56)');
    expect(baker.calls.length).toBe(1);
  });
});
