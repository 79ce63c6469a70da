import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ArtworkBaker } from './artwork-baker';
import type { ArtworkGrade } from './artwork-grade';
import { GRADE_EASE_MILLISECONDS, GradedArtwork } from './graded-artwork';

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

  it('eases a later grade live from the one on screen, then bakes it', async () => {
    await grade(0.36, 'rgb(8 22 58 / 0.56)');
    await baker.finish(0, 'blob:night');
    await grade(0.98, 'rgb(255 174 112 / 0.12)');
    // Live again at once, with the filter released so the style sheet eases it.
    expect([mode(), artwork.src, artwork.style.filter, artwork.style.transition]).toEqual(['live', SOURCE, '', '']);
    await baker.finish(1, 'blob:dawn');
    await elapse(GRADE_EASE_MILLISECONDS - 100);
    expect(mode()).toBe('live');
    await elapse(400);
    expect([mode(), artwork.src]).toEqual(['baked', 'blob:dawn']);
    expect(baker.released).toEqual(['blob:night']);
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
