// The aurora outlook's records. Every value is one a source sent or one
// derived from them; a value nobody sent is null, never a stand-in number.

export type AuroraOutlook = 'weak' | 'fair' | 'good' | 'excellent';

export interface AuroraTimelinePoint {
  time: Date;
  kpIndex: number;
  /** Percent 0..100. */
  cloudCover: number;
  /** 0..1, 1 = dark; from the sun's elevation at the location. */
  darkness: number;
  score: number;
}

export interface AuroraSnapshot {
  providerId: 'aurora-live' | 'aurora-deterministic';
  generatedAt: Date;
  /** Null when the outlook is unavailable (the fallback). */
  kpIndex: number | null;
  score: number | null;
  outlook: AuroraOutlook | null;
  bestWindow: string | null;
  cloudCover: number | null;
  darkness: number | null;
  timeline: AuroraTimelinePoint[];
}

export interface AuroraLocation {
  latitude: number;
  longitude: number;
  locationId: string;
  locationName: string;
}

export interface AuroraProvider {
  getAurora(location: AuroraLocation | null, signal?: AbortSignal): Promise<AuroraSnapshot>;
}
