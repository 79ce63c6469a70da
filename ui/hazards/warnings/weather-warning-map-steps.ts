// The warning map's modules, each loaded the first time the map is asked for.
import type { WarningMapSteps } from './weather-warning-map-opener';
import type { ActiveWeatherWarnings } from './map/active-weather-warnings';

export function defaultWarningMapSteps(): WarningMapSteps {
  return {
    async fetchWarnings(signal) {
      const { fetchActiveWeatherWarnings } = await import('./map/active-weather-warnings');
      const result = await fetchActiveWeatherWarnings({ signal });
      return { result, count: result.warnings.length };
    },
    async countFeatures(result) {
      const { makeWeatherWarningAreaGeoJson } = await import('./map/weather-warning-geometry');
      return makeWeatherWarningAreaGeoJson((result as ActiveWeatherWarnings).warnings).features.length;
    },
    preload() {
      // The library is the largest wait of a first open; it loads beside the feed request.
      void import('./map/weather-warning-map-preview').then(({ preloadMapLibrary }) => preloadMapLibrary()).catch(() => undefined);
    },
    async openDialog(result, language, restoreFocusTo) {
      const { WeatherWarningMapPreview } = await import('./map/weather-warning-map-preview');
      const preview = new WeatherWarningMapPreview();
      await preview.show({ snapshot: result as ActiveWeatherWarnings, language, restoreFocusTo });
      return preview;
    },
  };
}
