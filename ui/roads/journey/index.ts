// The journey planner: place search, routing, checkpoints and the panel.
export type * from './model';
export { JourneyPlanner, type JourneyPlannerOptions } from './journey-planner';
export { JourneyController, type JourneyPanelPort, type JourneyResultListener } from './journey-controller';
export { JourneyPanel } from './journey-panel';
export { journeyMessages } from './journey.i18n';
export { createDemoProviderSet, createLiveProviderSet, createJourneyProviders } from './provider-sets';
export { ValhallaRoutingProvider, readValhallaAnswer } from './valhalla-routing';
export { buildJourneyCheckpoints } from './checkpoints';
export { projectJourneyCheckpointCandidateOntoRoute, haversineMeters } from './route-geometry';
export { selectLiveCheckpointCandidates } from './live-candidates';
export type { JourneyAssessmentInput, AssessJourney } from './journey-assessment';
export { journeyMapLink, routeMapController, JourneyMapLink, type JourneyRouteMap } from './journey-map-link';
