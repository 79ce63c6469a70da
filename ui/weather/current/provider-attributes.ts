// The provider attributes the card writes on the scene element, for the other
// cards, the developer tools and the tests.
import type { EngineResult } from '../providers';

export function writeProviderLoading(scene: HTMLElement, providerId: string): void {
  scene.setAttribute('data-provider-status', 'loading');
  scene.setAttribute('data-provider-id', providerId);
}

export function writeProviderError(scene: HTMLElement, message: string): void {
  scene.setAttribute('data-provider-status', 'error');
  scene.setAttribute('data-provider-error', message);
}

export function writeProviderResult(scene: HTMLElement, result: EngineResult): void {
  const { snapshot } = result;
  scene.removeAttribute('data-provider-error');
  scene.removeAttribute('data-visual-scene');
  scene.setAttribute('data-provider-status', 'ready');
  scene.setAttribute('data-provider-id', result.providerId);
  scene.setAttribute('data-provider-fallback', String(result.usedFallback));
  scene.setAttribute('data-provider-location-id', snapshot.location.id);
  scene.setAttribute('data-provider-location-name', snapshot.location.name);
  const observed = snapshot.observedAt;
  scene.setAttribute('data-provider-observed-at', Number.isFinite(observed.getTime()) ? observed.toISOString() : '');
}

export function writeVisualPreset(scene: HTMLElement): void {
  scene.setAttribute('data-visual-scene', 'fog');
  scene.setAttribute('data-provider-status', 'visual-preset');
}

/** The clear variant's UV index, or no attribute while it is unknown. */
export function writeUvIndex(scene: HTMLElement, uvIndex: number | null): void {
  if (uvIndex === null) scene.removeAttribute('data-uv-index');
  else scene.setAttribute('data-uv-index', String(uvIndex));
}
