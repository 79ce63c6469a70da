// When a hazard map may take its own layers: as soon as the base style is in,
// so the warning areas are drawn without waiting for every base tile.
import type { FrelkaMap } from '../../map';

export function styleReady(handle: FrelkaMap): Promise<void> {
  const { map } = handle;
  if (map.isStyleLoaded()) return Promise.resolve();
  return Promise.race([handle.loaded, new Promise<void>((resolve) => map.once('style.load', () => resolve()))]);
}
