import { fixed } from '../../scene-math';
import { CIRRUS_ASSET, STRATOCUMULUS_ASSETS, STRATUS_ASSETS } from './cloud-assets';
import { CIRRUS_FIELD_SEED, cirrusField, stratocumulusField, stratusField, type CloudFieldEntry, type CloudType } from './cloud-field';

export type SkyLevel = 'high' | 'mid' | 'low';

const STRATUS_LAYER_OPACITY = ['1', '0.82', '0.7'];

/** The cloud layer's elements, built once: three sky layers and twelve images. */
export class CloudView {
  readonly root: HTMLDivElement;
  readonly cirrus: HTMLImageElement[];
  readonly stratocumulus: HTMLImageElement[];
  readonly stratus: HTMLImageElement[];

  constructor() {
    this.root = document.createElement('div');
    this.root.className = 'frelka-cloud-layer';
    this.root.setAttribute('aria-hidden', 'true');
    const initial: Record<string, string> = {
      'data-cloud-state': 'loading',
      'data-cloud-cover': '0',
      'data-cloud-masses': '0',
      'data-cloud-architecture': 'layered-sky',
      'data-cloud-field-seed': CIRRUS_FIELD_SEED,
      'data-cloud-motion': 'static',
      'data-cloud-motion-profile': 'runtime',
      'data-cloud-visibility': 'normal',
      'data-cloud-plan': 'active',
      'data-cloud-transition': 'instant',
      'data-cloud-transition-phase': 'idle',
    };
    for (const [name, value] of Object.entries(initial)) this.root.setAttribute(name, value);

    let overall = 0;
    const build = (type: CloudType, entries: CloudFieldEntry[], sources: readonly string[]) =>
      entries.map((entry, index) => cloudImage(type, index, overall++, entry, sources[index % sources.length]!));
    this.cirrus = build('cirrus', cirrusField(), [CIRRUS_ASSET]);
    this.stratocumulus = build('stratocumulus', stratocumulusField(), STRATOCUMULUS_ASSETS);
    this.stratus = build('stratus', stratusField(), STRATUS_ASSETS);
    this.stratus.forEach((image, index) => image.style.setProperty('--stratus-layer-opacity', STRATUS_LAYER_OPACITY[index]!));

    this.root.append(skyLayer('high', this.cirrus), skyLayer('mid', this.stratocumulus), skyLayer('low', this.stratus));
  }
}

function skyLayer(level: SkyLevel, images: HTMLImageElement[]): HTMLDivElement {
  const layer = document.createElement('div');
  layer.className = `frelka-cloud-sky-layer frelka-cloud-sky-layer--${level}`;
  layer.setAttribute('data-sky-layer', level);
  layer.setAttribute('data-cloud-layer-state', 'populated');
  layer.append(...images);
  return layer;
}

const SKY_LEVEL: Record<CloudType, SkyLevel> = { cirrus: 'high', stratocumulus: 'mid', stratus: 'low' };

function cloudImage(type: CloudType, index: number, overall: number, entry: CloudFieldEntry, source: string): HTMLImageElement {
  const image = document.createElement('img');
  image.className = `frelka-cloud frelka-cloud--${type}`;
  image.alt = '';
  image.decoding = 'async';
  image.draggable = false;
  image.setAttribute('data-cloud-index', String(index));
  image.setAttribute('data-cloud-type', type);
  image.setAttribute('data-cloud-sky-layer', SKY_LEVEL[type]);
  const stratus = type === 'stratus';
  const properties: Record<string, string> = {
    '--cloud-top': `${fixed(entry.topPercent, 2)}%`,
    '--cloud-left': `${fixed(entry.leftPercent, 2)}%`,
    '--cloud-width': `${fixed(entry.widthViewport, 2)}vw`,
    '--cloud-opacity': fixed(entry.opacity, 3),
    '--cloud-scale': stratus ? '1' : fixed(entry.scale, 3),
    '--cloud-rotation': stratus ? '0deg' : `${fixed(entry.rotationDegrees, 2)}deg`,
    '--cloud-drift-delay': `${fixed(-17.5 * overall, 1)}s`,
  };
  for (const [name, value] of Object.entries(properties)) image.style.setProperty(name, value);
  image.hidden = true;
  image.src = source;
  return image;
}
