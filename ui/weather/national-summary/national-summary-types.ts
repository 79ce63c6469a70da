// The records of the national observation summary.

export interface Extreme {
  locationId: string;
  locationName: string;
  value: number;
  gustMetersPerSecond?: number;
}

export interface StationDetail {
  locationId: string;
  locationName: string;
  observedAt: Date;
  temperatureCelsius?: number;
  windSpeedMetersPerSecond?: number;
  gustMetersPerSecond?: number;
  humidityPercent?: number;
  pressureHectopascals?: number;
  precipitationMillimeters?: number;
  precipitationObservedAt?: Date;
}

export interface DailyExtremes {
  strongestGust: Extreme | null;
  precipitationNow: Extreme | null;
  highestHumidity: Extreme | null;
  lowestWindChill: Extreme | null;
  largestTemperatureChange: Extreme | null;
}

export interface NationalSummary {
  providerId: string;
  generatedAt: Date;
  warmest: Extreme | null;
  coldest: Extreme | null;
  windiest: Extreme | null;
  wettest: Extreme | null;
  dailyExtremes?: DailyExtremes;
  stationDetails?: StationDetail[];
  /** 10-minute regions that failed; their stations are left out of the summary. */
  missingRegions?: string[];
}

export interface NationalSummaryResult {
  summary: NationalSummary;
  usedFallback: boolean;
  primaryError: string | null;
}
