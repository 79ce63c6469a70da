import type { SceneLayer } from './scene-layer';

/** Pipeline stages in drawing order. */
export const LAYER_STAGES = [
  'sky',
  'celestial',
  'aurora',
  'sky-volume',
  'clouds',
  'fog',
  'terrain',
  'weather',
  'lighting',
] as const;

export type LayerStage = (typeof LAYER_STAGES)[number];

interface Registration {
  stage: LayerStage;
  layer: SceneLayer;
  order: number;
  sequence: number;
}

export class LayerManager {
  private readonly registrations: Registration[] = [];

  register(stage: LayerStage, layer: SceneLayer, order = 0): this {
    if (this.registrations.some((entry) => entry.layer.id === layer.id)) {
      throw new Error(`Atmosphere layer already registered: ${layer.id}`);
    }
    this.registrations.push({ stage, layer, order, sequence: this.registrations.length });
    return this;
  }

  createPipeline(): SceneLayer[] {
    return [...this.registrations]
      .sort(
        (a, b) =>
          LAYER_STAGES.indexOf(a.stage) - LAYER_STAGES.indexOf(b.stage) ||
          a.order - b.order ||
          a.sequence - b.sequence,
      )
      .map((entry) => entry.layer);
  }

  describePipeline(): string[] {
    return this.createPipeline().map((layer) => layer.id);
  }
}
