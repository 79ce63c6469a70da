export { DeveloperPanel, DATA_MODES, isDataMode, type DeveloperDataMode, type DeveloperPanelCallbacks } from './developer-panel';
export { DeveloperTabs, HUD_TABS } from './developer-tabs';
export { DeveloperDataModeWatcher } from './data-mode-watcher';
export { DataModeIndicator } from './data-mode-indicator';
export { createTelemetry, TELEMETRY_TABLES, type TelemetryName } from './telemetry-sections';
export { TelemetrySection, TELEMETRY_REFRESH_MS } from './telemetry-section';
export { hasScenePreview, PREVIEW_ATTRIBUTES, PREVIEW_MARK_ATTRIBUTES } from './scene-previews';
export { developerMessages } from './developer.i18n';
