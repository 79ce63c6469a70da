import { fixed } from '../../scene-math';
import type { CameraDrift } from './camera-drift';
import type { CameraState } from './camera-math';
import { effectiveDepth, PARALLAX_PLANES } from './parallax-planes';
import { isLegacyGraphics } from '../../kit';

const PROPERTIES = ['--parallax-artwork-x', '--parallax-artwork-y', '--parallax-atmosphere-x', '--parallax-atmosphere-y'];

/** One device pixel in percent of a box this many times the scene's size. */
function pixelStep(length: number, bleed: number): number {
  const ratio = typeof devicePixelRatio === 'number' && devicePixelRatio > 0 ? devicePixelRatio : 1;
  return length > 0 ? 100 / (length * bleed * ratio) : 0;
}

function quantize(value: number, step: number): number {
  return step > 0 ? Math.round(value / step) * step : value;
}

/**
 * Spreads the camera's position over the depth planes. The outputs move the
 * artwork and the veils, and every move repaints the scene, so they step in
 * whole device pixels: the camera crosses a few pixels in 48 s.
 */
export class ParallaxController {
  private unsubscribe: (() => void) | null = null;

  constructor(
    private readonly scene: HTMLElement,
    private readonly camera: CameraDrift,
  ) {}

  start(): void {
    if (this.unsubscribe) return;
    this.unsubscribe = this.camera.subscribe(this.apply);
  }

  stop(): void {
    this.unsubscribe?.();
    this.unsubscribe = null;
    const master = this.master();
    if (!master) return;
    for (const name of PROPERTIES) master.style.removeProperty(name);
    master.removeAttribute('data-parallax-state');
    master.removeAttribute('data-parallax-legacy-override');
    for (const plane of PARALLAX_PLANES) master.removeAttribute(`data-parallax-depth-${plane.id}`);
  }

  private master(): HTMLElement | null {
    return this.scene.querySelector<HTMLElement>('.master-scene');
  }

  private readonly apply = (state: CameraState): void => {
    const master = this.master();
    if (!master) return;
    const legacy = isLegacyGraphics(this.scene);
    const depth = (id: string) => effectiveDepth(PARALLAX_PLANES.find((plane) => plane.id === id)!, legacy);
    const width = master.clientWidth;
    const height = master.clientHeight;
    // The artwork is 104 % of the scene, the atmosphere planes about 108 %.
    const write = (name: string, value: number, length: number, bleed: number) =>
      setProperty(master, name, `${fixed(quantize(value, pixelStep(length, bleed)), 3)}%`);
    write('--parallax-artwork-x', state.position.x * depth('sky'), width, 1.04);
    write('--parallax-artwork-y', state.position.y * depth('sky'), height, 1.04);
    write('--parallax-atmosphere-x', state.position.x * depth('atmosphere'), width, 1.08);
    write('--parallax-atmosphere-y', state.position.y * depth('atmosphere'), height, 1.08);
    setAttribute(master, 'data-parallax-state', legacy || !state.enabled ? 'static' : 'active');
    setAttribute(master, 'data-parallax-legacy-override', legacy ? 'active' : 'inactive');
    for (const plane of PARALLAX_PLANES) setAttribute(master, `data-parallax-depth-${plane.id}`, fixed(effectiveDepth(plane, legacy), 2));
  };
}

function setAttribute(element: HTMLElement, name: string, value: string): void {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

function setProperty(element: HTMLElement, name: string, value: string): void {
  if (element.style.getPropertyValue(name) !== value) element.style.setProperty(name, value);
}
