export interface ParallaxPlane {
  id: 'sky' | 'mountains' | 'atmosphere' | 'foreground' | 'ui';
  label: string;
  depth: number;
  movesUnderLegacy: boolean;
}

export const PARALLAX_PLANES: readonly ParallaxPlane[] = [
  { id: 'sky', label: 'Sky', depth: 1, movesUnderLegacy: false },
  { id: 'mountains', label: 'Mountains', depth: 0.35, movesUnderLegacy: false },
  { id: 'atmosphere', label: 'Atmosphere', depth: 0.15, movesUnderLegacy: false },
  { id: 'foreground', label: 'Foreground', depth: 0.08, movesUnderLegacy: false },
  { id: 'ui', label: 'UI', depth: 0, movesUnderLegacy: true },
];

export function effectiveDepth(plane: ParallaxPlane, legacy: boolean): number {
  return legacy && !plane.movesUnderLegacy ? 0 : plane.depth;
}
