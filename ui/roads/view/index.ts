// The journey result view: assessment, verdict chips, conditions notice and
// checkpoint timeline, with the assessment's messages in the user's language.
export { JourneyResultView } from './journey-result-view';
export { assessmentTitle, reasonText, splitMessage, CONDITION_TEXTS, EVENT_TEXTS, LEVEL_MARKS, type Translate } from './reason-text';
export { localDataAt, routeDataOf, stretchBadges, coveredByRoadData, type CheckpointLocalData, type StretchBadge } from './checkpoint-data';
export { caravanAdvisoryLevel, type CaravanAdvisoryLevel } from './caravan-advisory';
export { ageText, distanceText } from './formats';
export { journeyViewMessages } from './view.i18n';
