// The warning feed and its polygon rule, for every reader of the feed.
export { fetchActiveCapFeed, readCapFeed, CAP_FEED_RELAY_PATH, CAP_API_VERSION } from './cap-feed';
export type { CapFeedOptions } from './cap-feed';
export { parseCapPolygon, parseCapPolygons } from './cap-polygon';
export type { CapPolygon } from './cap-polygon';
export { isCapRecord, capText, capTime, textList, hasCategory, areaNames, officialColor } from './cap-record';
export type { CapRecord } from './cap-record';
