// What the controller needs of the map preview, which is loaded only when first asked for.
import type { EarthquakeSnapshot } from './earthquake-types';

export interface EarthquakeMapView {
  show(snapshot: EarthquakeSnapshot, opener?: HTMLElement | null): void;
  hide(): void;
  destroy(): void;
  readonly isOpen: boolean;
}

export type EarthquakeMapLoader = () => Promise<{ createEarthquakeMapPreview: () => EarthquakeMapView }>;
