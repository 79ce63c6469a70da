// The scene-layer kit: what a new layer builds on (see docs/architecture.md).
export { SceneLayerBase, type SceneLayerOptions } from './scene-layer-base';
export {
  GRAPHICS_PROFILE_ATTRIBUTE, isLegacyGraphics, layerConditions, prefersReducedMotion, REDUCED_MOTION_QUERY,
  type LayerConditions,
} from './graphics';
export { AMBIENT_STEP_MILLISECONDS, untilAmbientStep } from './ambient-step';
export { STACKING, stackingVar, type StackingLevel } from './stacking';
export { releaseBuffer, releaseImage } from './release-memory';
export {
  readScenePlan, SCENE_PLAN_ATTRIBUTES, type PublishedScenePlan,
} from '../orchestrator/published-plan';
