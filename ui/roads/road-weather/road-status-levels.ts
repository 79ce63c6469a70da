// The official road status in six levels, from the layer's surface code (or
// its colour when the code is missing).

export type RoadStatusLevel = 'open' | 'restricted' | 'difficult' | 'impassable' | 'closed' | 'unknown';

/** The layer's code for a condition nobody has assessed; what an unreadable colour is read as. */
export const UNKNOWN_SURFACE_CODE = 'OTHEKKT';

const COLOUR_CODES: Readonly<Record<string, string>> = {
  '#00DF30': 'GREIDFAERT',
  '#00B7FF': 'HALKA',
  '#FFDF00': 'HALKUBLETTIR',
  '#FFFFFF': 'SNJOTHEKJA',
  '#FF8000': 'LOKAD',
  '#FF0000': 'OFAERT_VEDUR',
  '#3F3F3F': 'THUNGFAERT',
  '#FF7FFF': 'THAEFINGUR',
  '#0000FF': 'FLUGHALT',
  '#6E670D': 'OTHEKKT',
  // "Ekki í þjónustu": the road is not served, so its condition is not known.
  '#8C8A88': 'EKKI_I_THJONUSTU',
};

// Ice, slippery patches, slush and snow cover are passable with difficulty,
// never open: only "GREIDFAERT" is.
const LEVELS: Readonly<Record<string, RoadStatusLevel>> = {
  LOKAD: 'closed',
  OFAERT_ANNAD: 'impassable',
  OFAERT_VEDUR: 'impassable',
  THUNGFAERT: 'difficult',
  THAEFINGUR: 'difficult',
  FLUGHALT: 'difficult',
  HALKA: 'difficult',
  HALKUBLETTIR: 'difficult',
  KRAP: 'difficult',
  SNJOTHEKJA: 'difficult',
  FAERT_FJALLABILUM: 'restricted',
  GREIDFAERT: 'open',
};

export const ALL_TRAFFIC_BANNED = 'ALLUR_AKSTUR_BANN';

/** The surface code a colour stands for; an unknown or missing colour is the unknown code, never nothing. */
export function surfaceCodeFromColour(colour: string | null): string {
  if (colour === null) return UNKNOWN_SURFACE_CODE;
  return COLOUR_CODES[colour.trim().toUpperCase()] ?? UNKNOWN_SURFACE_CODE;
}

export function roadStatusLevel(surfaceCode: string, additionalConditionCode: string | null): RoadStatusLevel {
  if (additionalConditionCode?.trim().toUpperCase() === ALL_TRAFFIC_BANNED) return 'closed';
  return LEVELS[surfaceCode.trim().toUpperCase()] ?? 'unknown';
}
