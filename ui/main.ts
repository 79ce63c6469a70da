import './styles/index.css';
import './messages';
import { boot } from './core/boot';
import { runtimeConfig, uiVariant } from './core/config';
import { localization } from './core/i18n';
import { units } from './core/units';
import { registration } from './controllers';

// Stores, RuntimeConfig and BuildIdentity exist from module load; everything
// else waits for the document.
function run(): void {
  boot({
    document,
    window,
    search: location.search,
    config: runtimeConfig,
    variant: uiVariant,
    registration,
    stores: [localization, units],
  });
}

declare const __FRELKA_MAP_CHECK__: boolean | undefined;
if (typeof __FRELKA_MAP_CHECK__ !== 'undefined' && __FRELKA_MAP_CHECK__ && new URLSearchParams(location.search).has('map-check')) {
  void import('./map/check/map-check');
}
if (typeof __FRELKA_MAP_CHECK__ !== 'undefined' && __FRELKA_MAP_CHECK__ && new URLSearchParams(location.search).has('journey-check')) {
  void import('./roads/view/check/journey-check');
}

/**
 * The boot builds the scene and the cards and decodes and grades the artwork,
 * several hundred milliseconds on a software painter. The document's own
 * frame (its background, the bar and the current-conditions card waiting for
 * its values) is painted first: WebKit holds back the first paint of a page
 * this short of text until its load event, which the artwork would delay, so
 * the boot waits for the load event and two frames. A page out of view paints
 * no frames: it boots at once, and the timer covers one hidden meanwhile.
 */
function afterFirstFrame(callback: () => void): void {
  let started = false;
  const once = () => {
    if (started) return;
    started = true;
    callback();
  };
  const loaded = () => {
    if (document.visibilityState === 'hidden') {
      once();
      return;
    }
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(once, 0)));
    setTimeout(once, 1500);
  };
  if (document.readyState === 'complete') loaded();
  else window.addEventListener('load', loaded, { once: true });
}

afterFirstFrame(run);
