import { gradeFilter, gradeKey, isIdentityGrade, parseTint, type ArtworkGrade } from './artwork-grade';
import type { ArtworkBaker } from './artwork-baker';
import { releaseImage } from '../kit/release-memory';

/** The lighting grade eases over this long in the style sheet. */
export const GRADE_EASE_MILLISECONDS = 4000;
const SETTLE_MARGIN_MILLISECONDS = 250;

/** A new grade is shown in this many baked steps over the ease. */
export const GRADE_EASE_STEPS = 4;

export type ArtworkGradeMode = 'live' | 'baked';

/** The grade a fraction of the way from one grade to another, tint included. */
export function mixGrade(from: ArtworkGrade, to: ArtworkGrade, t: number): ArtworkGrade {
  const mix = (a: number, b: number) => a + (b - a) * t;
  const a = parseTint(from.tint);
  const b = parseTint(to.tint);
  // A transparent end keeps the other end's colour, so only its strength eases.
  const ca = a.alpha === 0 ? b : a;
  const cb = b.alpha === 0 ? a : b;
  const channel = (x: number, y: number) => Math.round(mix(x, y));
  const alpha = Math.round(mix(a.alpha, b.alpha) * 1000) / 1000;
  return {
    brightness: Math.round(mix(from.brightness, to.brightness) * 1000) / 1000,
    contrast: Math.round(mix(from.contrast, to.contrast) * 1000) / 1000,
    saturation: Math.round(mix(from.saturation, to.saturation) * 1000) / 1000,
    tint: `rgb(${channel(ca.red, cb.red)} ${channel(ca.green, cb.green)} ${channel(ca.blue, cb.blue)} / ${alpha})`,
  };
}

function readGrade(root: HTMLElement): ArtworkGrade {
  const number = (name: string) => {
    const value = Number.parseFloat(root.style.getPropertyValue(name));
    return Number.isFinite(value) ? value : 1;
  };
  return {
    brightness: number('--lighting-brightness'),
    contrast: number('--lighting-contrast'),
    saturation: number('--lighting-saturation'),
    tint: root.style.getPropertyValue('--lighting-tint').trim() || 'transparent',
  };
}

/**
 * Shows the artwork already graded. A filtered image under a soft-light veil
 * has to be filtered and blended again whenever it moves, which on software
 * rendering makes every drift step a slow frame. Once a grade has settled the
 * artwork shows a copy with the grade and the tint in its pixels
 * (`data-artwork-grade` "baked": no filter, veil not painted). A new grade
 * eases in as a few baked steps, each one repaint, rather than as a live
 * filter transition that repaints the whole scene on every frame for 4 s
 * (too slow a stretch for the frame-rate probe on a software painter). The
 * live filter and veil remain for engines that cannot read pixels.
 */
export class GradedArtwork {
  private observer: MutationObserver | null = null;
  private mode: ArtworkGradeMode = 'live';
  /** Grade of the graded copy on screen. */
  private shown: ArtworkGrade | null = null;
  private targetKey = '';
  private generation = 0;
  private bakedUrl: string | null = null;
  private settleTimer: ReturnType<typeof setTimeout> | null = null;
  private active = false;
  private abandonWait: (() => void) | null = null;
  private sawGrade = false;

  constructor(
    private readonly root: HTMLElement,
    private readonly artwork: HTMLImageElement,
    private readonly baker: ArtworkBaker,
    private source: string,
    private readonly now: () => number = () => performance.now(),
  ) {
    this.artwork.src = source;
    this.root.setAttribute('data-artwork-grade', 'live');
  }

  get currentMode(): ArtworkGradeMode {
    return this.mode;
  }

  start(): void {
    if (this.active) return;
    this.active = true;
    this.sawGrade = false;
    if (typeof MutationObserver === 'function') {
      this.observer = new MutationObserver(() => this.evaluate());
      this.observer.observe(this.root, { attributes: true, attributeFilter: ['style', 'data-lighting-phase'] });
    }
    this.evaluate();
  }

  /** Back to the plain artwork for good (legacy look, unmount). */
  stop(): void {
    this.active = false;
    this.observer?.disconnect();
    this.observer = null;
    this.cancel();
    this.showLive(null);
    this.releaseBaked();
    this.targetKey = '';
  }

  setSource(source: string): void {
    if (source === this.source) return;
    this.source = source;
    this.cancel();
    this.showLive(null);
    this.artwork.src = source;
    this.releaseBaked();
    this.targetKey = '';
    if (this.active) this.evaluate();
  }

  private evaluate(): void {
    if (!this.active) return;
    const grade = readGrade(this.root);
    const key = gradeKey(grade);
    if (key === this.targetKey) return;
    this.targetKey = key;
    this.cancel();
    // No lighting layer yet: the plain artwork is already what is wanted.
    if (!this.sawGrade && isIdentityGrade(grade)) return;
    // The first grade is drawn without easing; later ones ease in.
    const eased = this.sawGrade;
    this.sawGrade = true;
    const generation = this.generation;
    if (eased && this.mode === 'baked' && this.shown) {
      void this.stepTo(this.shown, grade, generation);
      return;
    }
    if (this.mode === 'baked') this.showLive(this.shown);
    const readyAt = eased ? this.now() + GRADE_EASE_MILLISECONDS + SETTLE_MARGIN_MILLISECONDS : 0;
    void this.baker.bake(this.source, grade).then((url) => {
      if (!url) return;
      if (generation !== this.generation || !this.active) {
        this.baker.release(url);
        return;
      }
      this.whenSettled(readyAt, generation, () => void this.showBaked(url, grade, generation));
    });
  }

  /** Bakes and shows the steps one after another, each at its time in the ease. */
  private async stepTo(from: ArtworkGrade, to: ArtworkGrade, generation: number): Promise<void> {
    const start = this.now();
    for (let step = 1; step <= GRADE_EASE_STEPS; step += 1) {
      const grade = step === GRADE_EASE_STEPS ? to : mixGrade(from, to, step / GRADE_EASE_STEPS);
      const url = await this.baker.bake(this.source, grade);
      if (!url) {
        if (generation === this.generation && this.active) this.showLive(this.shown);
        return;
      }
      if (generation !== this.generation || !this.active) {
        this.baker.release(url);
        return;
      }
      const readyAt = start + (GRADE_EASE_MILLISECONDS * step) / GRADE_EASE_STEPS;
      const shown = await new Promise<boolean>((resolve) => {
        // A newer grade or stop cancels the wait (see cancel), so the copy is released.
        this.abandonWait = () => resolve(false);
        this.whenSettled(readyAt, generation, () => resolve(true));
      });
      this.abandonWait = null;
      if (!shown || generation !== this.generation || !this.active) {
        this.baker.release(url);
        return;
      }
      await this.showBaked(url, grade, generation);
    }
  }

  private whenSettled(readyAt: number, generation: number, show: () => void): void {
    const wait = readyAt - this.now();
    if (wait <= 0) {
      show();
      return;
    }
    this.settleTimer = setTimeout(() => {
      this.settleTimer = null;
      if (generation === this.generation) show();
    }, wait);
  }

  private async showBaked(url: string, grade: ArtworkGrade, generation: number): Promise<void> {
    // Decode first so the swap shows the graded copy on the very next frame.
    const decoded = new Image();
    decoded.src = url;
    try {
      await decoded.decode();
    } catch {
      // Shown all the same; the browser decodes it on paint.
    }
    if (generation !== this.generation || !this.active) {
      releaseImage(decoded);
      this.baker.release(url);
      return;
    }
    const previous = this.bakedUrl;
    this.bakedUrl = url;
    this.shown = grade;
    this.mode = 'baked';
    this.artwork.src = url;
    // The artwork element holds the copy now; the decoding element lets go.
    releaseImage(decoded);
    this.root.setAttribute('data-artwork-grade', 'baked');
    if (previous && previous !== url) this.baker.release(previous);
  }

  /**
   * Back to the plain artwork with the live filter. With `from`, the filter
   * starts at that grade, so the style sheet eases from what was on screen
   * rather than from the ungraded image.
   */
  private showLive(from: ArtworkGrade | null): void {
    if (this.mode === 'live') return;
    this.mode = 'live';
    const style = this.artwork.style;
    if (from) {
      style.setProperty('transition', 'none');
      style.setProperty('filter', gradeFilter(from));
    }
    this.artwork.src = this.source;
    this.root.setAttribute('data-artwork-grade', 'live');
    if (from) {
      void getComputedStyle(this.artwork).filter;
      style.removeProperty('transition');
      style.removeProperty('filter');
    }
  }

  private cancel(): void {
    this.generation += 1;
    this.abandonWait?.();
    this.abandonWait = null;
    if (this.settleTimer !== null) clearTimeout(this.settleTimer);
    this.settleTimer = null;
  }

  private releaseBaked(): void {
    if (this.bakedUrl) this.baker.release(this.bakedUrl);
    this.bakedUrl = null;
    this.shown = null;
  }
}
