export { FixedRoutePanel, FixedRouteAssessmentLoader, type FixedRouteOptions } from './fixed-route-panel';
export { buildFixedRoute, FIXED_ROUTE_ID, type FixedRoute, type RouteCheckpoint, type RouteStretch } from './fixed-route';
export { routePanelMessages } from './route-panel.i18n';
