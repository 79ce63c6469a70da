// The preview attributes the developer panel may force on the scene, and the
// controls that set them. A data-mode change or the end of a section clears
// them, so no preview outlives the data it was tried on.
import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';

export const PREVIEW_ATTRIBUTES = [
  'data-rain-preview', 'data-rain-preview-rate', 'data-snow-preview', 'data-fog-preview', 'data-aurora-preview',
] as const;

/** Each preview control and the value it returns to. */
export const PREVIEW_CONTROL_RESETS = [
  { id: 'rain-preview-select', value: 'auto' },
  { id: 'snow-preview-select', value: 'auto' },
  { id: 'fog-preview-level', value: 'none' },
  { id: 'aurora-visual-preview', value: null },
] as const;

/** Whether the scene shows something forced rather than what the data says. */
export function hasScenePreview(scene: HTMLElement): boolean {
  if (scene.getAttribute('data-aurora-preview') === 'active') return true;
  if (scene.hasAttribute('data-lighting-phase-override') && scene.getAttribute('data-developer-mode') !== 'simulation') return true;
  return PREVIEW_ATTRIBUTES.some((name) => name !== 'data-aurora-preview' && scene.hasAttribute(name));
}

/** What the app shell watches to say "test data" while a preview shows. */
export const PREVIEW_MARK_ATTRIBUTES: readonly string[] = [...PREVIEW_ATTRIBUTES, 'data-lighting-phase-override'];

/** A request to the layers to read their attributes again; no detail keeps their weather. */
export function requestSceneReevaluation(scene: HTMLElement): void {
  scene.dispatchEvent(new CustomEvent(SCENE_WEATHER_CHANGE_EVENT));
}
