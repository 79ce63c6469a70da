import type { WeatherCondition } from '../model';

// Fragments of the service's weather words (Icelandic, and English for lang=en),
// tested in order; the first row with a fragment anywhere in the text decides.
const WEATHER_TEXT_ROWS: ReadonlyArray<readonly [readonly string[], WeatherCondition]> = [
  [['þrum', 'thunder', 'hagl', 'hail'], 'storm'],
  // Dust and sand storms ("Moldrok", "Sandfok") are wind, not precipitation.
  [['moldrok', 'sandfok', 'sandstorm', 'duststorm', 'dust storm', 'sand storm'], 'storm'],
  // "Skafrenningur"/"Renningur" is drifting snow; "Slydda"/"Slydduél" sleet; "Él" snow showers.
  [['snjó', 'snow', 'sleet', 'slydd', 'él', 'renningur'], 'snow'],
  [['rigning', 'rain', 'súld', 'drizzle', 'skúr', 'shower', 'frostregn'], 'rain'],
  // "Mistur" is haze: the sky is dim, the air is not fog. Tested before "mist".
  [['mistur', 'haze'], 'cloudy'],
  [['þok', 'mist', 'fog'], 'fog'],
  [['heið', 'clear', 'sunny', 'fair'], 'clear'],
  [['léttskýja', 'hálfskýja', 'með köflum', 'partly'], 'partly-cloudy'],
  [['skýja', 'cloud', 'overcast'], 'cloudy'],
];

/** Condition word for an IMO weather text; an empty or unknown word is null. */
export function conditionFromWeatherText(text: string | null): WeatherCondition | null {
  // Composed form, so "é" written as "e" + accent still matches.
  const lowered = (text ?? '').normalize('NFC').toLowerCase().trim();
  if (lowered === '') return null;
  for (const [fragments, condition] of WEATHER_TEXT_ROWS) {
    if (fragments.some((fragment) => lowered.includes(fragment))) return condition;
  }
  return null;
}

// Icelandic compass initials: N north, A east (austur), S south, V west (vestur).
const COMPASS_DEGREES: Readonly<Record<string, number>> = {
  N: 0, NNA: 22.5, NA: 45, ANA: 67.5,
  A: 90, ASA: 112.5, SA: 135, SSA: 157.5,
  S: 180, SSV: 202.5, SV: 225, VSV: 247.5,
  V: 270, VNV: 292.5, NV: 315, NNV: 337.5,
};

// English letters of the lang=en answer: E east, W west.
const ENGLISH_LETTERS: Readonly<Record<string, string>> = { E: 'A', W: 'V' };

/** Degrees the wind comes from; calm ("Logn"), unknown or missing text has no direction. */
export function degreesFromCompass(text: string | null): number | null {
  if (text === null) return null;
  const letters = text.trim().toUpperCase();
  const icelandic = letters.replace(/[EW]/g, (letter) => ENGLISH_LETTERS[letter]!);
  return COMPASS_DEGREES[letters] ?? COMPASS_DEGREES[icelandic] ?? null;
}
