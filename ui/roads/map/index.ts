// The route map of the last planned journey. Import it lazily: it loads the map library.
export { RouteMapPreview, MAP_PREVIEW_SHOWN_EVENT, type RouteMapOptions } from './route-map-preview';
export { verifyClosures, type ClosureSources, type VerifiedClosedLine } from './closure-verification';
