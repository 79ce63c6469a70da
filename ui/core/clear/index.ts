export { ClearShell } from './clear-shell';
export { SIDEBAR_NAV, BOTTOM_NAV, AD_SLOTS, ADS_ENABLED } from './clear-layout';
export { clearMessages } from './clear.i18n';
