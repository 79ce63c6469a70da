// Every feature's texts, merged into one dictionary per language and installed
// for the page's stores. A feature adds its fragment with one import and one
// entry in the list below.
import { coreMessages, installDictionaries, mergeFragments, type MessageFragment } from './core/i18n';
import { nationalSummaryMessages } from './weather/national-summary/national-summary.i18n';
import { airQualityMessages } from './weather/air-quality/air-quality.i18n';
import { dashboardMessages } from './core/dashboard/dashboard.i18n';
import { clearMessages } from './core/clear/clear.i18n';
import { routePanelMessages } from './roads/route-panel/route-panel.i18n';
import { locationsMessages } from './core/locations/locations.i18n';
import { earthquakeMessages } from './hazards/earthquakes/earthquakes.i18n';
import { volcanoMessages } from './hazards/volcanoes/volcanoes.i18n';
import { weatherWarningsMessages } from './hazards/warnings/weather-warnings.i18n';
import { roadWeatherMessages } from './roads/road-weather/road-weather.i18n';
import { auroraMessages } from './scene/aurora/aurora.i18n';
import { sceneMessages } from './scene/scene.i18n';
import { shellMessages } from './shell.i18n';
import { appShellMessages } from './weather/current';
import { forecastPanelMessages } from './weather/forecast';
import { weatherSymbolMessages } from './weather/symbols';
import { meteogramMessages } from './weather/forecast/meteogram';
import { journeyViewMessages } from './roads/view/view.i18n';
import { journeyMessages } from './roads/journey/journey.i18n';
import { developerMessages } from './scene/developer/developer.i18n';
import { routeMapMessages } from './roads/map/route-map.i18n';

export const messageFragments: readonly MessageFragment[] = [
  coreMessages,
  shellMessages,
  locationsMessages,
  sceneMessages,
  appShellMessages,
  forecastPanelMessages,
  weatherWarningsMessages,
  earthquakeMessages,
  volcanoMessages,
  roadWeatherMessages,
  auroraMessages,
  weatherSymbolMessages,
  meteogramMessages,
  dashboardMessages,
  nationalSummaryMessages,
  airQualityMessages,
  clearMessages,
  journeyViewMessages,
  routeMapMessages,
  routePanelMessages,
  journeyMessages,
  developerMessages,
];

export const dictionaries = mergeFragments(messageFragments);

installDictionaries(dictionaries);
