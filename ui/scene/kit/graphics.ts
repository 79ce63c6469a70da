// The two conditions every layer honours: the master scene's one-way switch
// to "legacy" graphics, and the user's reduced-motion preference.

export const GRAPHICS_PROFILE_ATTRIBUTE = 'data-graphics-profile';
export const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

export function isLegacyGraphics(scene: HTMLElement | null): boolean {
  return scene?.getAttribute(GRAPHICS_PROFILE_ATTRIBUTE) === 'legacy';
}

export function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia(REDUCED_MOTION_QUERY).matches;
}

/** What a layer draws under: "static" drops motion and transitions. */
export interface LayerConditions {
  readonly legacy: boolean;
  readonly reducedMotion: boolean;
  readonly motion: 'smooth' | 'static';
}

export function layerConditions(scene: HTMLElement | null, reducedMotion: boolean): LayerConditions {
  const legacy = isLegacyGraphics(scene);
  return { legacy, reducedMotion, motion: legacy || reducedMotion ? 'static' : 'smooth' };
}
