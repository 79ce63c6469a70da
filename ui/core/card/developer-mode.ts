// The data mode the app shell writes on the scene element; the other cards
// follow it (they fetch in "live" only).

export type DataMode = 'live' | 'mock' | 'simulation';

export const DEVELOPER_MODE_ATTRIBUTE = 'data-developer-mode';

/** The scene's data mode, or null while none (or an unknown one) is written. */
export function dataModeOf(scene: HTMLElement | null): DataMode | null {
  const mode = scene?.getAttribute(DEVELOPER_MODE_ATTRIBUTE);
  return mode === 'live' || mode === 'mock' || mode === 'simulation' ? mode : null;
}
