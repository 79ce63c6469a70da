import './messages';
import { boot } from './core/boot';
import { runtimeConfig, uiVariant } from './core/config';
import { localization } from './core/i18n';
import { units } from './core/units';
import { registration } from './controllers';

// For start-up measurements and tests: every import above has been evaluated.
performance.mark?.('frelka:app-evaluated');

// Stores, RuntimeConfig and BuildIdentity exist from module load; the entry
// runs the boot once the document's first frame is painted.
export function run(): void {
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
