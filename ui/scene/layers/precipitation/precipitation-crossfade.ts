import type { PrecipitationIntensity, PrecipitationPlan } from './precipitation-plan';

export const CROSSFADE_MILLISECONDS = 700;

export type CrossfadePhase = 'idle' | 'start' | 'running';

export interface CrossfadeOutcome {
  /** What the layer shows now. */
  shown: PrecipitationIntensity;
  fadingOut: boolean;
}

/**
 * The crossfade of one precipitation layer: a fade-out keeps the last visible
 * intensity on screen for 700 ms; a new evaluation cancels it and decides again.
 */
export class PrecipitationCrossfade {
  private lastVisible: PrecipitationIntensity | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly element: HTMLElement,
    private readonly prefix: 'rain' | 'snow',
  ) {}

  /** Call first on every evaluation. */
  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  decide(plan: PrecipitationPlan): CrossfadeOutcome {
    const fadingOut = plan.transition === 'crossfade-out' && this.lastVisible !== null;
    const shown = fadingOut ? this.lastVisible! : plan.intensity;
    if (!fadingOut) this.lastVisible = shown === 'off' ? null : shown;
    return { shown, fadingOut };
  }

  /** Runs the fade; `finish` turns the layer off at the end of a fade-out. */
  run(plan: PrecipitationPlan, outcome: CrossfadeOutcome, finish: () => void): void {
    const opacity = `--${this.prefix}-crossfade-opacity`;
    const phase = `data-${this.prefix}-transition-phase`;
    const visible = outcome.shown !== 'off';
    if (plan.transition === 'crossfade-in' && visible) {
      // The same plan delivered again (event, then observer) lets the fade run on.
      if (this.element.getAttribute(phase) === 'running') return;
      this.element.setAttribute(phase, 'start');
      this.element.style.setProperty(opacity, '0');
      void this.element.offsetWidth;
      this.element.setAttribute(phase, 'running');
      this.element.style.setProperty(opacity, '1');
      return;
    }
    if (outcome.fadingOut) {
      this.element.setAttribute(phase, 'running');
      this.element.style.setProperty(opacity, '0');
      this.timer = setTimeout(() => {
        this.timer = null;
        this.lastVisible = null;
        this.element.setAttribute(phase, 'idle');
        this.element.style.setProperty(opacity, '1');
        finish();
      }, CROSSFADE_MILLISECONDS);
      return;
    }
    this.element.setAttribute(phase, 'idle');
    this.element.style.setProperty(opacity, '1');
  }
}
