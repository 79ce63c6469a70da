import type { WeatherCondition } from './types';

// Fragments of the service's weather words (Icelandic, and English for lang=en),
// tested in order; the first row with a fragment anywhere in the text decides.
const WEATHER_TEXT_ROWS: ReadonlyArray<readonly [readonly string[], WeatherCondition]> = [
  [['þrum', 'thunder', 'hagl', 'hail'], 'storm'],
  // "Slydda"/"Slydduél" (sleet, sleet showers) and "Él"/"Éljagangur" (snow showers).
  [['snjó', 'snow', 'sleet', 'slydd', 'él'], 'snow'],
  [['rigning', 'rain', 'súld', 'drizzle', 'skúr', 'shower', 'frostregn'], 'rain'],
  [['þok', 'mist', 'fog'], 'fog'],
  [['heið', 'clear', 'sunny'], 'clear'],
  [['léttskýja', 'hálfskýja', 'partly'], 'partly-cloudy'],
];

/** Condition word for an IMO weather text; anything unrecognised is "cloudy". */
export function conditionFromWeatherText(text: string | null): WeatherCondition {
  // Composed form, so "é" written as "e" + accent still matches.
  const lowered = (text ?? '').normalize('NFC').toLowerCase();
  for (const [fragments, condition] of WEATHER_TEXT_ROWS) {
    if (fragments.some((fragment) => lowered.includes(fragment))) return condition;
  }
  return 'cloudy';
}

// Icelandic compass initials: N north, A east (austur), S south, V west (vestur).
const COMPASS_DEGREES: Readonly<Record<string, number>> = {
  N: 0, NNA: 22.5, NA: 45, ANA: 67.5,
  A: 90, ASA: 112.5, SA: 135, SSA: 157.5,
  S: 180, SSV: 202.5, SV: 225, VSV: 247.5,
  V: 270, VNV: 292.5, NV: 315, NNV: 337.5,
};

/** Degrees the wind comes from; calm ("Logn"), unknown or missing text gives 0. */
export function degreesFromCompass(text: string | null): number {
  if (text === null) return 0;
  return COMPASS_DEGREES[text.trim().toUpperCase()] ?? 0;
}
