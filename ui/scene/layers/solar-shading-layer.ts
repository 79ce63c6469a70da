import type { SceneFrame } from '../scene-frame';
import type { SceneLayer } from '../scene-layer';
import { clamp, clamp01 } from '../../core/helpers';
import { fixed } from '../scene-math';
import type { PerformanceLevel, SceneState } from '../scene-state';
import { solarPosition } from '../solar-position';

export interface SolarShading {
  daylightFactor: number;
  opacity: number;
  background: string;
}

/** The shade and glows over the whole scene for a state's time and light. */
export function solarShading(state: SceneState): SolarShading {
  const sun = solarPosition(state.time.dayProgress);
  const ambient = clamp01(state.lighting.ambientLight);
  const foreground = clamp01(state.lighting.foregroundBrightness);
  const daylight = sun.daylightFactor;
  const horizon = clamp01(1 - Math.abs(sun.altitude) / 18);
  const glowX = 50 + Math.sin(((sun.azimuth - 180) * Math.PI) / 180) * 50;
  const golden = sun.goldenHour ? 0.12 * horizon : 0;
  const blue = sun.blueHour ? 0.1 * horizon : 0;
  const opacity = clamp(1 - (0.55 * ambient + 0.2 * foreground + 0.25 * daylight), 0, 0.82);
  // A glow with no alpha shows nothing but would still be painted over the
  // whole scene on every redraw below it, so it is left out.
  const goldenAlpha = fixed(golden, 3);
  const blueAlpha = fixed(blue, 3);
  const background = [
    goldenAlpha === '0.000' ? 'none' : `radial-gradient(72% 62% at ${fixed(glowX, 2)}% 82%, rgba(255, 166, 96, ${goldenAlpha}), rgba(255, 166, 96, 0) 72%)`,
    blueAlpha === '0.000' ? 'none' : `linear-gradient(180deg, rgba(76, 112, 176, ${blueAlpha}), rgba(18, 34, 72, 0) 64%)`,
    'rgb(2 8 18)',
  ].join(', ');
  return { daylightFactor: daylight, opacity, background };
}

/** Solar shading: the pipeline layer that darkens the whole scene by the scene state's light. */
export class LightingLayer implements SceneLayer {
  readonly id = 'lighting';
  private element: HTMLDivElement | null = null;
  private lastBackground = '';
  private transition = '';
  private settled = false;
  private settleFrame: number | null = null;

  initialize(container: HTMLElement): void {
    if (this.element) return;
    const element = container.ownerDocument.createElement('div');
    element.className = 'scene-layer lighting-layer';
    element.setAttribute('aria-hidden', 'true');
    container.append(element);
    this.element = element;
  }

  isEnabled(state: SceneState): boolean {
    return state.layers.lighting;
  }

  update(): void {}

  render(state: SceneState, _frame?: SceneFrame): void {
    const element = this.element;
    if (!element) throw new Error('LightingLayer must be initialized before rendering.');
    const shading = solarShading(state);
    element.setAttribute('data-solar-lighting', fixed(shading.daylightFactor, 3));
    // Resizes re-render with the same state: skip identical writes so no transition restarts.
    if (shading.background !== this.lastBackground) {
      element.style.background = shading.background;
      this.lastBackground = shading.background;
    }
    const opacity = fixed(shading.opacity, 3);
    element.style.opacity = opacity;
    // A multiply layer is composited over the whole scene even when it is
    // fully transparent; hidden, it costs nothing (the visibility transition
    // keeps it shown until a fade-out has ended).
    element.style.visibility = opacity === '0.000' ? 'hidden' : 'visible';
    if (!this.settled && this.settleFrame === null) this.settleAfterFirstPaint(element);
  }

  /**
   * The first shade is drawn as it is, not eased in from an unshaded scene:
   * a fade at start-up would run exactly while the frame-rate probe measures.
   */
  private settleAfterFirstPaint(element: HTMLElement): void {
    if (typeof requestAnimationFrame !== 'function') {
      this.settled = true;
      element.style.transition = this.transition;
      return;
    }
    this.settleFrame = requestAnimationFrame(() => {
      this.settleFrame = requestAnimationFrame(() => {
        this.settleFrame = null;
        this.settled = true;
        if (this.element === element) element.style.transition = this.transition;
      });
    });
  }

  resize(): void {}

  setPerformanceLevel(level: PerformanceLevel): void {
    this.transition = level === 'low' ? 'none' : 'opacity 700ms ease-in-out, background-image 1100ms ease-in-out, visibility 700ms';
    if (this.element && this.settled) this.element.style.transition = this.transition;
  }

  dispose(): void {
    if (this.settleFrame !== null && typeof cancelAnimationFrame === 'function') cancelAnimationFrame(this.settleFrame);
    this.settleFrame = null;
    this.settled = false;
    this.element?.remove();
    this.element = null;
    this.lastBackground = '';
  }
}
