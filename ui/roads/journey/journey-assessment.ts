// What the controller hands to the route assessment, and the assessment used
// until one is given: nothing is known, so nothing reads as safe.

import type { DataCompleteness, RouteAssessment, RouteSegment } from '../assessment/records';
import type { JourneyResult } from './model';

export interface JourneyAssessmentInput {
  readonly dataCompleteness: DataCompleteness;
  readonly roadConditions: JourneyResult['roadConditions'];
  readonly criticalEvents: JourneyResult['criticalEvents'];
  readonly weather: JourneyResult['weather'];
  readonly officialWarnings: JourneyResult['officialWarnings'];
  readonly checkpoints: JourneyResult['checkpoints'];
  readonly routeQuality: JourneyResult['routeQuality'];
  readonly vegagerdinValidation: JourneyResult['vegagerdinValidation'];
  readonly departureTime: string | null;
}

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
