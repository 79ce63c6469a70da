// Every feature's texts, merged into one dictionary per language. A feature adds
// its fragment with one import and one entry in the list below.
import type { Dictionary, Language, MessageFragment } from './types';
import { sharedMessages } from './shared.i18n';
import { locationsMessages } from '../locations/locations.i18n';
import { sceneMessages } from '../../scene/scene.i18n';
import { appShellMessages } from '../../weather/app-shell.i18n';
import { forecastPanelMessages } from '../../weather/forecast-panel.i18n';
import { weatherWarningsMessages } from '../../hazards/warnings/weather-warnings.i18n';
import { earthquakeMessages } from '../../hazards/earthquakes/earthquakes.i18n';
import { volcanoMessages } from '../../hazards/volcanoes/volcanoes.i18n';
import { roadWeatherMessages } from '../../roads/road-weather/road-weather.i18n';
import { auroraMessages } from '../../scene/aurora/aurora.i18n';

export const messageFragments: readonly MessageFragment[] = [
  sharedMessages,
  locationsMessages,
  sceneMessages,
  appShellMessages,
  forecastPanelMessages,
  weatherWarningsMessages,
  earthquakeMessages,
  volcanoMessages,
  roadWeatherMessages,
  auroraMessages,
];

export function mergeFragments(fragments: readonly MessageFragment[]): Record<Language, Dictionary> {
  return {
    is: Object.freeze(Object.assign({}, ...fragments.map((fragment) => fragment.is)) as Record<string, string>),
    en: Object.freeze(Object.assign({}, ...fragments.map((fragment) => fragment.en)) as Record<string, string>),
  };
}

export const dictionaries: Record<Language, Dictionary> = mergeFragments(messageFragments);
