export { AppShellController, LIVE_REFRESH_INTERVAL_MS } from './app-shell-controller';
export type { AppShellOptions, DataMode, DeveloperPanelCallbacks, DeveloperPanelPort } from './app-shell-controller';
export { FOG_PRESET_WEATHER, fogPresetState } from './visual-preset';
export { appShellMessages } from './current.i18n';
export { heroWindUnits } from './hero-wind-units';
