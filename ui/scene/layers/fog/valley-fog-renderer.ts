import { fixed } from '../../scene-math';
import type { ComposedBand, FogComposition } from './valley-fog-engine';

const BAND_TRANSITION = 'opacity 1100ms ease-in-out, background 1400ms ease-in-out, filter 1200ms ease-in-out, mask 1400ms ease-in-out, -webkit-mask 1400ms ease-in-out';

function bandBackground(band: ComposedBand, color: string): string {
  const c = band.valleyCenter;
  const clear = color.replace(/,\s*1\)$/, ', 0)');
  return [
    `radial-gradient(ellipse 62% 76% at ${c}% 68%, ${color}, ${clear} 76%)`,
    `radial-gradient(ellipse 48% 64% at ${c - 18}% 74%, ${color}, ${clear} 78%)`,
    `radial-gradient(ellipse 52% 68% at ${c + 20}% 72%, ${color}, ${clear} 80%)`,
    `linear-gradient(0deg, ${color}, ${clear} 92%)`,
  ].join(', ');
}

function bandMask(band: ComposedBand): string {
  const inner = Math.max(28, 0.54 * band.valleyWidth);
  const edge = Math.min(94, band.valleyWidth);
  const alpha = Math.max(0.08, 1 - band.ridgeSuppression);
  return [
    `radial-gradient(ellipse ${band.valleyWidth}% 96% at ${band.valleyCenter}% 78%, #000 ${fixed(inner, 2)}%, rgb(0 0 0 / ${fixed(alpha, 3)}) ${fixed(edge, 2)}%, transparent 100%)`,
    'linear-gradient(0deg, #000, rgb(0 0 0 / 0.82) 46%, transparent 100%)',
  ].join(', ');
}

/** Draws composed valley fog bands, creating and removing band elements by id. */
export class FogRenderer {
  private root: HTMLDivElement | null = null;
  private readonly bands = new Map<string, HTMLDivElement>();
  /** Background and mask last written per band; the shorthands do not read back as written. */
  private readonly painted = new Map<string, string>();
  private transitions = true;

  initialize(container: HTMLElement): void {
    if (this.root) return;
    this.root = document.createElement('div');
    this.root.className = 'fog-renderer';
    this.root.setAttribute('data-fog-terrain-aware', 'true');
    container.append(this.root);
  }

  get element(): HTMLDivElement | null {
    return this.root;
  }

  render(composition: FogComposition): void {
    const root = this.root;
    if (!root) throw new Error('FogRenderer must be initialized before rendering.');
    const ids = new Set(composition.bands.map((band) => band.id));
    for (const [id, element] of this.bands) {
      if (!ids.has(id)) {
        element.remove();
        this.bands.delete(id);
        this.painted.delete(id);
      }
    }
    for (const band of composition.bands) {
      let element = this.bands.get(band.id);
      if (!element) {
        element = document.createElement('div');
        element.className = `fog-band fog-band-${band.id}`;
        root.append(element);
        this.bands.set(band.id, element);
      }
      this.drawBand(element, band, composition.color);
    }
    set(root.style, 'opacity', fixed(composition.layerOpacity, 3));
    attribute(root, 'data-fog-density', fixed(composition.density, 3));
    attribute(root, 'data-fog-layer-count', String(composition.layerCount));
  }

  /** Moves the bands between renders: only their transforms change. */
  move(composition: FogComposition): void {
    for (const band of composition.bands) {
      const element = this.bands.get(band.id);
      if (element) this.writeMotion(element, band);
    }
  }

  setTransitionsEnabled(flag: boolean): void {
    this.transitions = flag;
    for (const element of this.bands.values()) set(element.style, 'transition', flag ? BAND_TRANSITION : 'none');
  }

  dispose(): void {
    this.root?.remove();
    this.root = null;
    this.bands.clear();
    this.painted.clear();
  }

  private drawBand(element: HTMLDivElement, band: ComposedBand, color: string): void {
    const style = element.style;
    set(style, 'transition', this.transitions ? BAND_TRANSITION : 'none');
    set(style, 'left', `${fixed(band.left, 2)}%`);
    set(style, 'bottom', `${fixed(band.bottom, 2)}%`);
    set(style, 'width', `${fixed(band.width, 2)}%`);
    set(style, 'height', `${fixed(band.height, 2)}%`);
    set(style, 'opacity', fixed(band.opacity, 3));
    // The blur is published; the look comes from the soft gradients and mask,
    // since a blur filter over a band this size is redone on every repaint.
    style.setProperty('--fog-band-blur', `${fixed(band.blurPixels, 1)}px`);
    const background = bandBackground(band, color);
    const mask = bandMask(band);
    if (this.painted.get(band.id) !== background + mask) {
      this.painted.set(band.id, background + mask);
      style.setProperty('background', background);
      style.setProperty('mask-image', mask);
      style.setProperty('-webkit-mask-image', mask);
    }
    attribute(element, 'data-fog-band', band.id);
    attribute(element, 'data-fog-terrain-depth', band.depth);
    attribute(element, 'data-fog-band-opacity', fixed(band.opacity, 3));
    attribute(element, 'data-fog-valley-center', String(band.valleyCenter));
    attribute(element, 'data-fog-valley-width', String(band.valleyWidth));
    attribute(element, 'data-fog-ridge-suppression', String(band.ridgeSuppression));
    this.writeMotion(element, band);
  }

  private writeMotion(element: HTMLDivElement, band: ComposedBand): void {
    // About a pixel per step on a band several hundred pixels across: each
    // move repaints the band, so sub-pixel moves are not written at all.
    const transform = `translate(${fixed(Math.round(band.drift * 10) / 10, 1)}%, ${fixed(Math.round(band.lift * 4) / 4, 2)}%) scaleX(${fixed(Math.round(band.scale * 500) / 500, 3)})`;
    set(element.style, 'transform', transform);
    attribute(element, 'data-fog-band-drift', fixed(band.drift, 3));
    attribute(element, 'data-fog-band-lift', fixed(band.lift, 3));
    attribute(element, 'data-fog-band-scale', fixed(band.scale, 4));
  }
}

function set(style: CSSStyleDeclaration, name: string, value: string): void {
  if (style.getPropertyValue(name) !== value) style.setProperty(name, value);
}

function attribute(element: HTMLElement, name: string, value: string): void {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}
