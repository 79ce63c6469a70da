// Stand-ins for values a provider's source did not send. Temperature has none:
// a reading without it is not usable as current conditions.
export const SNAPSHOT_DEFAULTS = {
  dewPointBelowTemperatureCelsius: 2,
  humidity: 0.8,
  cloudCover: 0.5,
  visibilityMeters: 20000,
} as const;
