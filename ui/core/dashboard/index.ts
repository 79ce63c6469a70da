export { DashboardLayout, DASHBOARD_PREFERENCES_EVENT } from './dashboard-layout';
export { DashboardPreferencesStore, normalizeDashboardPreferences, DASHBOARD_PREFERENCES_KEY } from './dashboard-preferences';
export { DASHBOARD_MODULES, defaultDashboardPreferences, type DashboardModuleId, type DashboardPreferences } from './dashboard-modules';
export { dropPositionFor } from './dashboard-drag';
export { dashboardMessages } from './dashboard.i18n';
