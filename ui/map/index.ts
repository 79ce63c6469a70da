// The shared map layer the feature maps stand on. Nothing here loads the map
// library until createMap is called; features import only this file.
export { createMap, ICELAND_CENTER } from './create-map';
export type { CreateMapOptions, FrelkaMap, MapBase } from './create-map';
export { loadMapLibrary } from './map-library';
export type { MapLibrary } from './map-library';
export { MapSurface } from './map-surface';
export type { MapSurfaceOptions } from './map-surface';
export { createDomPopup, popupContent } from './map-popup';
export type { PopupLine } from './map-popup';
export { boundsOfPositions, fitToPositions } from './fit-bounds';
export type { FitOptions, MapPadding, Position } from './fit-bounds';
export { MapUnavailableError, hasWebGl2, unavailableReasonText } from './map-unavailable';
export type { MapUnavailableReason } from './map-unavailable';
export { keyedStyleUrl, STYLE_PATH } from './map-style';
export { mapText } from './map-text';
export { mapMessages } from './map.i18n';
