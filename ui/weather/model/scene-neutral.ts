// Neutral values the scene draws with where a source sent nothing. They are
// never shown on a card: a card shows a missing value as missing.
export const SCENE_NEUTRAL = {
  dewPointBelowTemperatureCelsius: 2,
  humidity: 0.8,
  cloudCover: 0.5,
  visibilityMeters: 20000,
  condition: 'cloudy',
} as const;
