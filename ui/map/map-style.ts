// Which base style a map gets: the keyed hybrid style when the map-tile key is
// set and its service answers with a usable style, else the offline base.
import type { StyleSpecification } from 'maplibre-gl';
import type { FrelkaSettings } from '../core/config';
import { withTimeout } from '../core/helpers';

export type MapStyleSettings = Pick<FrelkaSettings, 'map_style_base_url' | 'map_tiles_api_key'>;

export const STYLE_PATH = '/maps/hybrid-v4/style.json';
/** How long the style service may take before the offline base is shown instead. */
export const STYLE_TIMEOUT_MS = 8000;

/** The keyed style's address; null when no key is set. */
export function keyedStyleUrl(settings: MapStyleSettings): string | null {
  const key = settings.map_tiles_api_key.trim();
  if (!key) return null;
  return `${settings.map_style_base_url.replace(/\/+$/, '')}${STYLE_PATH}?key=${encodeURIComponent(key)}`;
}

/** The style record, or an error saying why the answer is not one. */
export function readStyle(body: unknown): StyleSpecification {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) throw new Error('Map style is not an object.');
  const style = body as Record<string, unknown>;
  if (style.version !== 8) throw new Error('Map style has an unsupported version.');
  if (typeof style.sources !== 'object' || style.sources === null || !Array.isArray(style.layers)) {
    throw new Error('Map style has no sources or layers.');
  }
  return body as StyleSpecification;
}

/** Fetches the keyed style; throws a short English error on any failure. */
export async function fetchKeyedStyle(url: string, signal?: AbortSignal): Promise<StyleSpecification> {
  const text = await withTimeout(async (limited) => {
    const response = await fetch(url, { signal: limited, credentials: 'omit' });
    if (!response.ok) throw new Error(`Map style request failed with HTTP ${response.status}.`);
    return response.text();
  }, 'Map style request timed out after 8 seconds.', signal, STYLE_TIMEOUT_MS);
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    throw new Error('Map style is not valid JSON.');
  }
  return readStyle(body);
}
