export type ViewportProfile = 'standard' | 'compact' | 'wide' | 'ultrawide';

export function viewportProfileOf(width: number, height: number, fallback: ViewportProfile): ViewportProfile {
  const ratio = height > 0 ? width / height : 16 / 9;
  if (width < 760 || ratio < 1.15) return 'compact';
  if (ratio >= 2.05) return 'ultrawide';
  if (ratio >= 1.55) return 'wide';
  return fallback;
}
