import { fixed } from '../../scene-math';
import { releaseImage } from '../../kit/release-memory';
import { bakeCloud, type CloudLight } from './cloud-bake';
import type { CloudView } from './cloud-view';

function number(style: CSSStyleDeclaration, name: string, fallback: number): number {
  const value = Number.parseFloat(style.getPropertyValue(name));
  return Number.isFinite(value) ? value : fallback;
}

/**
 * Keeps baked copies of the clouds for the current window width and cloud
 * light, and puts the artwork back where a copy cannot be had (legacy look,
 * an engine that cannot read pixels).
 */
export class CloudBakery {
  private key = '';
  private generation = 0;
  private readonly sources = new Map<HTMLImageElement, string>();
  private readonly urls = new Map<HTMLImageElement, string>();
  /** One decoded source per artwork file while a round of bakes runs, then let go. */
  private decoded = new Map<string, Promise<HTMLImageElement | null>>();

  constructor(private readonly view: CloudView) {
    for (const image of this.images()) this.sources.set(image, image.src);
  }

  /** Bakes again when the width or the light changed; `enabled` false restores the artwork. */
  refresh(enabled: boolean): void {
    if (!enabled) {
      this.restore();
      return;
    }
    const style = getComputedStyle(this.view.root);
    const dim = number(style, '--cloud-weather-dim', 1);
    const light: CloudLight = {
      brightness: number(style, '--cloud-brightness', 1) * dim,
      contrast: number(style, '--cloud-contrast', 1),
      saturation: number(style, '--cloud-saturation', 1),
      warmth: number(style, '--cloud-warmth', 0),
    };
    const viewport = window.innerWidth;
    const key = `${viewport}:${fixed(light.brightness, 3)}:${light.contrast}:${light.saturation}:${light.warmth}`;
    if (key === this.key || viewport <= 0) return;
    this.key = key;
    const generation = ++this.generation;
    this.releaseSources();
    const round = this.images().map((image) => this.bake(image, viewport, light, generation));
    void Promise.all(round).then(() => {
      if (generation === this.generation) this.releaseSources();
    });
  }

  /** The decoded sources go once a round is baked: the copies are what shows. */
  private releaseSources(): void {
    for (const decoded of this.decoded.values()) void decoded.then((image) => image && releaseImage(image));
    this.decoded = new Map();
  }

  private source(url: string): Promise<HTMLImageElement | null> {
    let decoded = this.decoded.get(url);
    if (!decoded) {
      const image = new Image();
      image.src = url;
      decoded = image.decode().then(() => image, () => null);
      this.decoded.set(url, decoded);
    }
    return decoded;
  }

  dispose(): void {
    this.restore();
    this.releaseSources();
  }

  private images(): HTMLImageElement[] {
    return [...this.view.cirrus, ...this.view.stratocumulus, ...this.view.stratus];
  }

  private async bake(image: HTMLImageElement, viewport: number, light: CloudLight, generation: number): Promise<void> {
    const source = await this.source(this.sources.get(image)!);
    if (!source) return;
    const type = image.getAttribute('data-cloud-type');
    const width = (Number.parseFloat(image.style.getPropertyValue('--cloud-width')) / 100) * viewport;
    const cirrus = type === 'cirrus';
    const stratus = type === 'stratus';
    const baked = await bakeCloud(
      source,
      {
        width,
        height: (width * source.naturalHeight) / Math.max(1, source.naturalWidth),
        rotationDegrees: Number.parseFloat(image.style.getPropertyValue('--cloud-rotation')) || 0,
        scale: Number.parseFloat(image.style.getPropertyValue('--cloud-scale')) || 1,
        squash: stratus ? 0.22 : 1,
        lift: stratus ? 0.02 : 0,
      },
      // The cirrus are lit a little brighter and harder; the lower clouds take no contrast.
      cirrus ? { ...light, brightness: light.brightness * 1.16, contrast: light.contrast * 1.06 } : { ...light, contrast: 1 },
    );
    if (!baked) return;
    if (generation !== this.generation) {
      URL.revokeObjectURL(baked.url);
      return;
    }
    const previous = this.urls.get(image);
    this.urls.set(image, baked.url);
    image.style.setProperty('--cloud-baked-width', `${baked.width}px`);
    image.style.setProperty('--cloud-baked-dx', `${fixed(baked.dx, 1)}px`);
    image.style.setProperty('--cloud-baked-dy', `${fixed(baked.dy, 1)}px`);
    image.src = baked.url;
    image.setAttribute('data-cloud-baked', 'true');
    if (previous) URL.revokeObjectURL(previous);
  }

  private restore(): void {
    this.generation += 1;
    this.key = '';
    for (const image of this.images()) {
      if (!image.hasAttribute('data-cloud-baked')) continue;
      image.removeAttribute('data-cloud-baked');
      image.src = this.sources.get(image)!;
      const url = this.urls.get(image);
      if (url) URL.revokeObjectURL(url);
      this.urls.delete(image);
    }
  }
}
