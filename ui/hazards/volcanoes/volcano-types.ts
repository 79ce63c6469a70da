// Records, constants and the level table of the volcano card.

export const VOLCANO_PROVIDER_ID = 'imo-epos-volcano';
export const VOLCANO_TIMEOUT_MS = 20_000;
export const VOLCANO_FIRST_REQUEST_DELAY_MS = 3_500;
export const VOLCANO_REFRESH_MS = 1_800_000;
export const VOLCANO_LIST_LIMIT = 4;
export const VOLCANO_TIMEOUT_MESSAGE = 'Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.';

export type VolcanoLevel = 'unknown' | 'green' | 'yellow' | 'orange' | 'red';

export const LEVEL_RANK: Readonly<Record<VolcanoLevel, number>> = { unknown: -1, green: 0, yellow: 1, orange: 2, red: 3 };

/** Where a system is listed: an unread level is never put below a green one. */
export const LEVEL_ORDER: Readonly<Record<VolcanoLevel, number>> = { green: 0, unknown: 0.5, yellow: 1, orange: 2, red: 3 };

export const DEFAULT_LEVEL_LABELS: Readonly<Record<VolcanoLevel, string>> = {
  green: 'Grænt stig',
  yellow: 'Gult stig',
  orange: 'Appelsínugult stig',
  red: 'Rautt stig',
  unknown: 'Óþekkt stig',
};

const LEVEL_WORDS: ReadonlyArray<readonly [VolcanoLevel, readonly string[]]> = [
  ['green', ['0', 'green', 'grænt', 'graent', 'normal']],
  ['yellow', ['1', 'yellow', 'gult', 'elevated']],
  ['orange', ['2', 'orange', 'appelsínugult', 'appelsinugult', 'heightened']],
  ['red', ['3', 'red', 'rautt', 'eruption']],
];

/** The level of a service value; a number is read as its text. */
export function readVolcanoLevel(value: unknown): VolcanoLevel {
  if (typeof value !== 'string' && typeof value !== 'number') return 'unknown';
  const word = String(value).trim().toLowerCase();
  for (const [level, words] of LEVEL_WORDS) if (words.includes(word)) return level;
  return 'unknown';
}

export interface VolcanoStatus {
  name: string;
  level: VolcanoLevel;
  levelLabel: string;
  description: string | null;
  updatedAt: Date | null;
}

export interface VolcanoSnapshot {
  providerId: typeof VOLCANO_PROVIDER_ID;
  generatedAt: Date;
  /** "unknown" whenever a system's level could not be read. */
  highestLevel: VolcanoLevel;
  primary: VolcanoStatus | null;
  /** Systems above green, highest first. */
  active: VolcanoStatus[];
  /** What the card lists: the active systems and those whose level could not be read, in rank order. */
  listed: VolcanoStatus[];
  total: number;
  /** Systems whose level could not be read. */
  unknownCount: number;
}
