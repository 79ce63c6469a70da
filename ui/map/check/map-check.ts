// The map check, built only into builds that allow automation and loaded by
// "index.html?map-check": one button over the running app opening a map the
// way a feature does, for the browser and window tests and the benchmarks.
// It reports on the body's data attributes:
// map-state ("loading", "ready", "unavailable"), map-base, map-fallback, map-renderer,
// map-load-ms and map-frame-ms (from the button press to the style's load
// and to the first complete frame), map-phases (the createMap marks, in ms
// from the press), map-frames (frames drawn until then) and map-pixels (a count of the land, sea
// and other pixels of that frame).
//
// Query: lang ("is"/"en"), key (the map-tile key instead of the build's; empty
// for the offline base), zoom, center ("longitude,latitude").
import { settings } from '../../core/config';
import { isLanguage } from '../../core/i18n';
import {
  createDomPopup, createMap, fitToPositions, mapText, MapSurface, popupContent, unavailableReasonText,
  type FitOptions, type FrelkaMap, type Position,
} from '../index';
import { OFFLINE_COLOURS } from '../offline/offline-style';
import { countPixels } from './pixel-count';

const query = new URLSearchParams(location.search);
const language = isLanguage(query.get('lang')) ? (query.get('lang') as 'is' | 'en') : 'is';
const key = query.has('key') ? query.get('key') ?? '' : settings.map_tiles_api_key;
const body = document.body.dataset;
const button = document.createElement('button');
button.type = 'button';
button.id = 'frelka-map-check-open';
button.className = 'frelka-map-check-open';
button.textContent = language === 'is' ? 'Opna kort' : 'Open map';
document.body.append(button);

let handle: FrelkaMap | null = null;
const surface = new MapSurface({
  id: 'frelka-check-map',
  label: language === 'is' ? 'Prufukort' : 'Check map',
  title: language === 'is' ? 'Ísland' : 'Iceland',
  subtitle: language === 'is' ? 'Grunnkort' : 'Base map',
  closeLabel: mapText(language, 'map.close'),
  modal: true,
});

async function open(pressedAt: number): Promise<void> {
  surface.open(button);
  if (handle) return;
  body.mapState = 'loading';
  surface.setStatus(mapText(language, 'map.loading'));
  try {
    handle = await createMap({
      container: surface.canvas,
      language,
      zoom: Number(query.get('zoom') ?? 5),
      ...(query.has('center') ? { center: query.get('center')!.split(',').map(Number) as [number, number] } : {}),
      settings: { map_style_base_url: settings.map_style_base_url, map_tiles_api_key: key },
    });
  } catch (error) {
    body.mapState = 'unavailable';
    body.mapError = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
    surface.showUnavailable(mapText(language, 'map.unavailable.title'), unavailableReasonText(language, error));
    return;
  }
  const map = handle.map;
  body.mapBase = handle.base;
  body.mapFallback = String(handle.fallback);
  body.mapRenderer = rendererOf(map.getCanvas());
  if (handle.fallback) surface.setNote(mapText(language, 'map.offline.note'));
  map.on('error', (event) => { body.mapLastError = String(event.error?.message ?? event.error); });
  performance.mark('frelka:map-created');
  map.once('styledata', () => performance.mark('frelka:map-style-data'));
  map.once('render', () => performance.mark('frelka:map-first-render'));
  let frames = 0;
  const countFrame = (): void => { frames += 1; };
  map.on('render', countFrame);
  map.on('sourcedata', (event) => { if (event.isSourceLoaded) performance.mark('frelka:map-source-loaded'); });
  map.once('load', () => { body.mapLoadMs = (performance.now() - pressedAt).toFixed(1); });
  // The first idle frame can follow the load in the same frame: listen first.
  // Its pixels are read in the same task that drew them, before they are presented.
  map.once('idle', () => {
    body.mapFrameMs = (performance.now() - pressedAt).toFixed(1);
    map.off('render', countFrame);
    body.mapFrames = String(frames);
    body.mapPhases = JSON.stringify(Object.fromEntries(performance.getEntriesByType('mark')
      .filter((mark) => mark.name.startsWith('frelka:map-') && mark.startTime >= pressedAt)
      .map((mark) => [mark.name.slice('frelka:map-'.length), Math.round(mark.startTime - pressedAt)])));
    try {
      body.mapPixels = JSON.stringify(countPixels(map.getCanvas(), OFFLINE_COLOURS));
    } catch (error) {
      body.mapPixelError = String(error);
    }
    surface.setStatus(null);
    body.mapState = 'ready';
  });
}

function rendererOf(canvas: HTMLCanvasElement): string {
  const gl = canvas.getContext('webgl2');
  if (!gl) return '';
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  return `${gl.getParameter(gl.VERSION)} · ${info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)}`;
}

button.addEventListener('click', (event) => { void open(event.timeStamp); });

// For the tests: fit, popups and the view, the same calls a feature makes.
Object.assign(window, {
  frelkaMapCheck: {
    fit(positions: Position[], options: FitOptions): { zoom: number; bounds: number[] } | null {
      if (!handle || !fitToPositions(handle.map, positions, options)) return null;
      return { zoom: handle.map.getZoom(), bounds: handle.map.getBounds().toArray().flat() };
    },
    popup(lines: Array<{ label?: string; value: string }>): string {
      if (!handle) return '';
      const popup = createDomPopup(handle.library, popupContent(lines), { maxWidth: '360px' })
        .setLngLat(handle.map.getCenter())
        .addTo(handle.map);
      return popup.getElement().querySelector('.frelka-map-popup')?.outerHTML ?? '';
    },
    map: () => handle?.map,
    view: () => handle && { zoom: handle.map.getZoom(), center: handle.map.getCenter().toArray(), loaded: handle.map.loaded(), tiles: handle.map.areTilesLoaded(), moving: handle.map.isMoving() },
  },
});
