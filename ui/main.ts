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

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', run, { once: true });
else run();
