// The matching configuration. The defaults are the only values the program
// uses; each stage validates the group it reads all the same.

export interface ScoreCurve {
  readonly fullScoreAtOrBelow: number;
  readonly zeroScoreAtOrAbove: number;
}

export interface StatisticWeights {
  readonly mean: number;
  readonly p95: number;
}

export interface CorridorSettings {
  readonly chunkLengthMeters: number;
  readonly chunkOverlapMeters: number;
  readonly corridorMarginMeters: number;
}

export interface MeasurementSettings {
  readonly sampleIntervalMeters: number;
  readonly coverageDistanceMeters: number;
  readonly continuityGapToleranceMeters: number;
  readonly measurementWindowPaddingMeters: number;
  readonly orientationTolerance: number;
}

export interface ScoringSettings {
  readonly weights: { readonly distance: number; readonly coverage: number; readonly continuity: number; readonly orientation: number; readonly heading: number };
  readonly distanceCurve: ScoreCurve;
  readonly distanceStatisticWeights: StatisticWeights;
  readonly headingCurve: ScoreCurve;
  readonly headingStatisticWeights: StatisticWeights;
  readonly continuity: { readonly fragmentationPenaltyPerExtraRun: number };
  readonly classificationThresholds: { readonly strongAtOrAbove: number; readonly possibleAtOrAbove: number; readonly weakAtOrAbove: number };
}

export interface SequenceSettings {
  readonly transition: { readonly gapCurve: ScoreCurve; readonly overlapCurve: ScoreCurve; readonly backtrackCurve: ScoreCurve };
  readonly transitionWeights: { readonly gap: number; readonly overlap: number; readonly backtrack: number };
  readonly quality: { readonly candidateQuality: number; readonly transitionQuality: number; readonly routeCoverage: number };
  readonly search: {
    readonly statesPerNode: number;
    readonly alternativeSequenceCount: number;
    readonly floatingPointTieTolerance: number;
    /**
     * A window needs this score to become a node. Distance, coverage and
     * continuity all give 0 for a road kilometres away, whose orientation and
     * heading alone still reach 0.4; 0.5 asks for some real closeness.
     */
    readonly minimumNodeScore: number;
  };
}

export interface NormalizationSettings {
  readonly boundaryToleranceMeters: number;
}

export interface MatchingConfiguration {
  readonly corridor: CorridorSettings;
  readonly measurement: MeasurementSettings;
  readonly scoring: ScoringSettings;
  readonly sequenceResolver: SequenceSettings;
  readonly normalization: NormalizationSettings;
}

export const GEOMETRY_PAGE_SIZE = 1000;
export const GEOMETRY_MAX_PAGES = 50;
export const QUERY_CONCURRENCY = 4;

export const DEFAULT_MATCHING_CONFIGURATION: MatchingConfiguration = {
  corridor: { chunkLengthMeters: 20_000, chunkOverlapMeters: 4_000, corridorMarginMeters: 300 },
  measurement: {
    sampleIntervalMeters: 25,
    coverageDistanceMeters: 20,
    continuityGapToleranceMeters: 40,
    measurementWindowPaddingMeters: 300,
    orientationTolerance: 0.1,
  },
  scoring: {
    weights: { distance: 1, coverage: 1, continuity: 1, orientation: 1, heading: 1 },
    distanceCurve: { fullScoreAtOrBelow: 10, zeroScoreAtOrAbove: 75 },
    distanceStatisticWeights: { mean: 0.6, p95: 0.4 },
    headingCurve: { fullScoreAtOrBelow: 10, zeroScoreAtOrAbove: 90 },
    headingStatisticWeights: { mean: 0.6, p95: 0.4 },
    continuity: { fragmentationPenaltyPerExtraRun: 0.1 },
    classificationThresholds: { strongAtOrAbove: 0.8, possibleAtOrAbove: 0.6, weakAtOrAbove: 0.4 },
  },
  sequenceResolver: {
    transition: {
      gapCurve: { fullScoreAtOrBelow: 0, zeroScoreAtOrAbove: 1000 },
      overlapCurve: { fullScoreAtOrBelow: 0, zeroScoreAtOrAbove: 500 },
      backtrackCurve: { fullScoreAtOrBelow: 0, zeroScoreAtOrAbove: 500 },
    },
    transitionWeights: { gap: 1, overlap: 1, backtrack: 2 },
    quality: { candidateQuality: 1, transitionQuality: 1, routeCoverage: 1 },
    search: { statesPerNode: 16, alternativeSequenceCount: 3, floatingPointTieTolerance: 1e-9, minimumNodeScore: 0.5 },
  },
  normalization: { boundaryToleranceMeters: 50 },
};
