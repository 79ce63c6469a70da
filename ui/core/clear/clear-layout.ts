// What the clear interface draws: the two navigation bars and the
// advertisement slots (advertising is off in every build).

export interface ClearNavEntry {
  readonly id: string;
  readonly labelKey: string;
  readonly target: string;
  readonly icon: string;
}

export const SIDEBAR_NAV: readonly ClearNavEntry[] = [
  { id: 'overview', labelKey: 'clear.nav.overview', target: '#scene', icon: '⌂' },
  { id: 'weather', labelKey: 'clear.nav.weather', target: '#forecast-panel', icon: '☁' },
  { id: 'iceland-today', labelKey: 'clear.nav.icelandToday', target: '#national-summary-panel', icon: '◇' },
  { id: 'road-weather', labelKey: 'clear.nav.roadWeather', target: '#vegagerdin-panel', icon: '↗' },
  { id: 'aurora', labelKey: 'clear.nav.aurora', target: '#aurora-panel', icon: '◒' },
  { id: 'air-quality', labelKey: 'clear.nav.airQuality', target: '#air-quality-panel', icon: '◎' },
  { id: 'warnings', labelKey: 'clear.nav.warnings', target: '#warnings-panel', icon: '△' },
  { id: 'earthquakes', labelKey: 'clear.nav.earthquakes', target: '#earth-panel', icon: '⌁' },
  { id: 'volcanic-activity', labelKey: 'clear.nav.volcanicActivity', target: '#volcano-panel', icon: '▲' },
  { id: 'journey', labelKey: 'clear.nav.journey', target: '#journey-panel', icon: '▣' },
];

export const BOTTOM_NAV: readonly ClearNavEntry[] = [
  { id: 'overview', labelKey: 'clear.nav.overview', target: '#scene', icon: '⌂' },
  { id: 'weather', labelKey: 'clear.nav.weather', target: '#forecast-panel', icon: '☁' },
  { id: 'map', labelKey: 'clear.nav.map', target: '#frelka-map-preview', icon: '◇' },
  { id: 'journey', labelKey: 'clear.nav.journey', target: '#journey-panel', icon: '▣' },
  { id: 'more', labelKey: 'clear.nav.more', target: '#clear-settings-panel', icon: '•••' },
];

export interface AdSlot {
  readonly slot: string;
  readonly surface: 'desktop' | 'mobile';
  readonly format: 'banner' | 'rail';
}

/** Where each slot sits is the dashboard layout's business; this is the list. */
export const AD_SLOTS: readonly AdSlot[] = [
  { slot: 'desktop-banner', surface: 'desktop', format: 'banner' },
  { slot: 'desktop-rail', surface: 'desktop', format: 'rail' },
  { slot: 'mobile-primary', surface: 'mobile', format: 'banner' },
  { slot: 'mobile-secondary', surface: 'mobile', format: 'banner' },
];

/** The one advertising switch; no build turns it on, and "on" has no behaviour. */
export const ADS_ENABLED = false;
