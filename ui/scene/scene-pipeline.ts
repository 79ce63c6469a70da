import { LayerManager } from './layer-manager';
import { FogLayer } from './layers/fog/valley-fog-layer';
import { LightingLayer } from './layers/solar-shading-layer';
import { RenderPipeline } from './render-pipeline';
import type { SceneLayer } from './scene-layer';

export type SceneLayerFactory = () => SceneLayer;

let fogLayerFactory: SceneLayerFactory | null = () => new FogLayer();

/** Replaces the valley fog layer of every pipeline built after this call (null: none). */
export function registerFogLayer(factory: SceneLayerFactory | null): void {
  fogLayerFactory = factory;
}

export interface ScenePipelineOptions {
  /** Overrides the registered valley fog layer; null builds the pipeline without one. */
  fogLayer?: SceneLayerFactory | null;
}

export function createSceneLayerManager(options: ScenePipelineOptions = {}): LayerManager {
  const manager = new LayerManager();
  const fog = options.fogLayer === undefined ? fogLayerFactory : options.fogLayer;
  if (fog) manager.register('fog', fog());
  manager.register('lighting', new LightingLayer());
  return manager;
}

export function createScenePipeline(options: ScenePipelineOptions = {}): RenderPipeline {
  return new RenderPipeline(createSceneLayerManager(options).createPipeline());
}
