// Reading the road administration's ArcGIS query services: `where` values
// quoted and escaped, and answers whose errors come with HTTP 200.
export { isSegmentId, quoteWhereValue, whereAllEqual, whereEquals, whereIdEquals } from './where';
export { arcgisServiceError, readArcgisAnswer, type ArcgisAnswer, type ArcgisErrorTexts, type ArcgisFeature } from './answer';
