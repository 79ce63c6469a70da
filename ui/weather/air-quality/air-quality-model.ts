// The air-quality record, the European AQI levels and the UST sub-index bands.

export type AirQualityLevel = 'good' | 'fair' | 'moderate' | 'poor' | 'very-poor';

export interface AirQualitySnapshot {
  providerId: string;
  generatedAt: Date;
  locationId: string;
  locationName: string;
  stationId?: string;
  stationName?: string;
  stationDistanceKm?: number;
  /** Null when the source sent none: the level is then unknown too. */
  europeanAqi: number | null;
  level: AirQualityLevel | null;
  pm25: number | null;
  pm10: number | null;
  nitrogenDioxide: number | null;
  ozone: number | null;
}

export interface AirQualityLocation {
  latitude: number;
  longitude: number;
  locationId: string;
  locationName: string;
}

export function levelOf(index: number): AirQualityLevel {
  if (index <= 20) return 'good';
  if (index <= 40) return 'fair';
  if (index <= 60) return 'moderate';
  if (index <= 80) return 'poor';
  return 'very-poor';
}

const BANDS: Readonly<Record<'pm25' | 'pm10' | 'nitrogenDioxide' | 'ozone', readonly number[]>> = {
  pm25: [5, 15, 50, 90],
  pm10: [15, 45, 120, 230],
  nitrogenDioxide: [10, 25, 60, 100],
  ozone: [60, 100, 120, 180],
};

/** The highest sub-index of the pollutants measured; null when none was. */
export function ustIndex(values: Readonly<Record<keyof typeof BANDS, number | null>>): number | null {
  let index: number | null = null;
  for (const key of Object.keys(BANDS) as (keyof typeof BANDS)[]) {
    const value = values[key];
    if (value === null) continue;
    const band = BANDS[key].findIndex((bound) => value <= bound);
    const sub = band < 0 ? 90 : 10 + band * 20;
    index = index === null ? sub : Math.max(index, sub);
  }
  return index;
}
