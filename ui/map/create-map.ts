// Creating a map: the library loaded on first use, the base style chosen by
// the settings (keyed hybrid style, or the offline base when there is no key
// or the style service fails), the Parts' centre and zoom, a navigation
// control and compact attribution.
import type { ControlPosition, Map as MapLibreMap, StyleSpecification } from 'maplibre-gl';
import { settings as buildSettings } from '../core/config';
import type { Language } from '../core/i18n';
import { PLACES } from '../core/locations';
import { errorText } from '../core/helpers';
import { loadMapLibrary, type MapLibrary } from './map-library';
import { fetchKeyedStyle, keyedStyleUrl, type MapStyleSettings } from './map-style';
import { mapText } from './map-text';
import { loadOfflineStyle } from './offline/offline-style';
import { PlaceLabels } from './offline/place-labels';
import { MapUnavailableError, hasWebGl2 } from './map-unavailable';

export const ICELAND_CENTER: readonly [number, number] = [-18.8, 64.9];

export interface CreateMapOptions {
  readonly container: HTMLElement;
  readonly language: Language;
  readonly center?: readonly [number, number];
  /** 5 unless the Part says otherwise. */
  readonly zoom?: number;
  readonly navigation?: { readonly position?: ControlPosition; readonly showPitch?: boolean };
  /** The map-tile key and style service; the build's settings by default. */
  readonly settings?: MapStyleSettings;
  /** Aborting drops the map being prepared (the promise rejects with an AbortError). */
  readonly signal?: AbortSignal;
}

export type MapBase = 'keyed' | 'offline';

export interface FrelkaMap {
  readonly library: MapLibrary;
  readonly map: MapLibreMap;
  readonly base: MapBase;
  /** True when a key is set but its style failed and the offline base is shown. */
  readonly fallback: boolean;
  /** Resolves when the style has loaded and layers may be added. */
  readonly loaded: Promise<void>;
  /** Removes the map, its labels and its listeners. */
  destroy(): void;
}

interface ChosenStyle {
  style: StyleSpecification;
  base: MapBase;
  fallback: boolean;
}

async function chooseStyle(options: CreateMapOptions): Promise<ChosenStyle> {
  const url = keyedStyleUrl(options.settings ?? buildSettings);
  const offline = (fallback: boolean) => loadOfflineStyle(mapText(options.language, 'map.offline.attribution'))
    .then((style): ChosenStyle => ({ style, base: 'offline', fallback }), () => {
      throw new MapUnavailableError('style', 'Offline base map could not be loaded.');
    });
  if (!url) return offline(false);
  try {
    return { style: await fetchKeyedStyle(url, options.signal), base: 'keyed', fallback: false };
  } catch (error) {
    options.signal?.throwIfAborted();
    console.info('[Map] keyed style unavailable, using the offline base:', errorText(error));
    return offline(true);
  }
}

export async function createMap(options: CreateMapOptions): Promise<FrelkaMap> {
  if (!hasWebGl2()) throw new MapUnavailableError('webgl', 'WebGL 2 is not available.');
  performance.mark('frelka:map-webgl-checked');
  // The library and the style load side by side; the style never waits for the library.
  const libraryLoad = loadMapLibrary().then((loaded) => {
    performance.mark('frelka:map-library-loaded');
    return loaded;
  }, () => {
    throw new MapUnavailableError('library', 'Map library could not be loaded.');
  });
  const styleLoad = chooseStyle(options).then((chosen) => {
    performance.mark('frelka:map-style-chosen');
    return chosen;
  });
  // Neither rejection may go unhandled while the other is awaited.
  libraryLoad.catch(() => undefined);
  styleLoad.catch(() => undefined);
  const library = await libraryLoad;
  const chosen = await styleLoad;
  options.signal?.throwIfAborted();

  let map: MapLibreMap;
  let destroyed = false;
  try {
    map = new library.Map({
      container: options.container,
      style: chosen.style,
      center: [...(options.center ?? ICELAND_CENTER)] as [number, number],
      zoom: options.zoom ?? 5,
      attributionControl: { compact: true },
    });
  } catch {
    throw new MapUnavailableError('webgl', 'The map could not create its WebGL 2 context.');
  }
  map.addControl(
    new library.NavigationControl({ visualizePitch: options.navigation?.showPitch ?? false }),
    options.navigation?.position ?? 'bottom-right',
  );
  // Place names come once the base is drawn: each DOM label over the canvas makes
  // every frame of the first load dearer (about half a second in the window).
  let labels: PlaceLabels | null = null;
  if (chosen.base === 'offline') {
    map.once('idle', () => {
      if (destroyed) return;
      labels = new PlaceLabels(map, library, PLACES);
      performance.mark('frelka:map-labels-added');
    });
  }
  const loaded = new Promise<void>((resolve) => {
    if (map.loaded()) resolve();
    else map.once('load', () => resolve());
  });
  options.container.dataset.mapBase = chosen.base;
  return {
    library,
    map,
    base: chosen.base,
    fallback: chosen.fallback,
    loaded,
    destroy(): void {
      if (destroyed) return;
      destroyed = true;
      labels?.remove();
      map.remove();
    },
  };
}
