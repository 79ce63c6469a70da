// What the controller hands to the route assessment, and the assessment used
// until one is given: nothing is known, so nothing reads as safe.

import type { RouteAssessment, RouteSegment } from '../assessment/records';
import type { JourneyAssessmentInput } from '../assessment/journey-assessment';

export type { JourneyAssessmentInput };

export type AssessJourney = (input: JourneyAssessmentInput) => { assessment: RouteAssessment; segments: RouteSegment[] };

export const unknownAssessment: AssessJourney = (input) => ({
  assessment: {
    level: 'unknown',
    title: 'Route conditions unknown',
    reasons: [],
    routeStartMeters: null,
    routeEndMeters: null,
    dataCompleteness: input.dataCompleteness,
  },
  segments: [],
});
