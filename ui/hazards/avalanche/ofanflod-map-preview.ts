// Placeholder until the shared map layer is on main: refuses every entry, so
// the section shows its map error and the notice stays readable.
import type { OfanflodMap } from './ofanflod-panel';

export class OfanflodMapPreview implements OfanflodMap {
  async show(): Promise<void> {
    throw new Error('Map unavailable.');
  }

  destroy(): void {}
}
