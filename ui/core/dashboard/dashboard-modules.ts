// The cards the dashboard places, and the default layouts of each interface variant.
import type { UiVariant } from '../config/settings';

export interface DashboardModule {
  readonly id: DashboardModuleId;
  readonly selector: string;
  readonly order: number;
  readonly labelKey: string;
}

export type DashboardModuleId =
  | 'forecast'
  | 'national-summary'
  | 'road-weather'
  | 'aurora'
  | 'air-quality'
  | 'warnings'
  | 'earth'
  | 'volcano'
  | 'journey';

export const DASHBOARD_MODULES: readonly DashboardModule[] = [
  { id: 'forecast', selector: '#forecast-panel', order: 10, labelKey: 'dashboard.module.forecast' },
  { id: 'national-summary', selector: '#national-summary-panel', order: 20, labelKey: 'dashboard.module.nationalSummary' },
  { id: 'road-weather', selector: '#vegagerdin-panel', order: 30, labelKey: 'dashboard.module.roadWeather' },
  { id: 'aurora', selector: '#aurora-panel', order: 40, labelKey: 'dashboard.module.aurora' },
  { id: 'air-quality', selector: '#air-quality-panel', order: 50, labelKey: 'dashboard.module.airQuality' },
  { id: 'warnings', selector: '#warnings-panel', order: 60, labelKey: 'dashboard.module.warnings' },
  { id: 'earth', selector: '#earth-panel', order: 70, labelKey: 'dashboard.module.earth' },
  { id: 'volcano', selector: '#volcano-panel', order: 80, labelKey: 'dashboard.module.volcano' },
  { id: 'journey', selector: '#journey-panel', order: 90, labelKey: 'dashboard.module.journey' },
];

const MODULE_IDS: ReadonlySet<string> = new Set(DASHBOARD_MODULES.map((module) => module.id));

export function isDashboardModuleId(value: unknown): value is DashboardModuleId {
  return typeof value === 'string' && MODULE_IDS.has(value);
}

export function moduleById(id: string): DashboardModule | undefined {
  return DASHBOARD_MODULES.find((module) => module.id === id);
}

export interface DashboardPreferences {
  readonly version: 1;
  readonly order: readonly DashboardModuleId[];
  readonly hidden: readonly DashboardModuleId[];
  readonly collapsed: readonly DashboardModuleId[];
}

const DEFAULT_ORDERS: Readonly<Record<UiVariant, readonly DashboardModuleId[]>> = {
  classic: ['forecast', 'national-summary', 'road-weather', 'aurora', 'journey', 'warnings', 'earth', 'air-quality', 'volcano'],
  clear: ['national-summary', 'forecast', 'road-weather', 'warnings', 'aurora', 'air-quality', 'earth', 'volcano', 'journey'],
};

/** Orders earlier versions stored as their default; read back, they mean "the default". */
export const LEGACY_DEFAULT_ORDERS: readonly (readonly DashboardModuleId[])[] = [
  ['forecast', 'national-summary', 'road-weather', 'aurora', 'air-quality', 'warnings', 'earth', 'volcano', 'journey'],
  ['forecast', 'national-summary', 'road-weather', 'aurora', 'journey', 'earth', 'warnings', 'volcano', 'air-quality'],
];

export function defaultDashboardPreferences(variant: UiVariant): DashboardPreferences {
  return { version: 1, order: [...DEFAULT_ORDERS[variant]], hidden: [], collapsed: [] };
}
