// Why a map cannot be shown, and the localised line that says so.
import type { Language } from '../core/i18n';
import { mapText } from './map-text';

export type MapUnavailableReason = 'webgl' | 'library' | 'style' | 'render';

export class MapUnavailableError extends Error {
  override readonly name = 'MapUnavailableError';
  constructor(readonly reason: MapUnavailableReason, message: string) {
    super(message);
  }
}

/** Whether this engine can give a canvas a WebGL 2 context (the probe's context is released at once). */
export function hasWebGl2(): boolean {
  try {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return false;
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return true;
  } catch {
    return false;
  }
}

/** The reason to show for a failed map, in the user's language; never the engine's own message. */
export function unavailableReasonText(language: Language, error: unknown): string {
  const reason: MapUnavailableReason = error instanceof MapUnavailableError ? error.reason : 'library';
  return mapText(language, `map.unavailable.${reason}`);
}
