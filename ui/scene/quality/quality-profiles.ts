import type { PerformanceLevel } from '../scene-state';

export type QualityProfileId = 'ultra' | 'high' | 'balanced' | 'low' | 'battery-saver';

export interface QualityProfile {
  id: QualityProfileId;
  label: string;
  performanceLevel: PerformanceLevel;
  targetFps: number;
  maximumCloudMasses: number;
  skyVolumeLayers: number;
}

/** In selector order. */
export const QUALITY_PROFILES: readonly QualityProfile[] = Object.freeze([
  { id: 'ultra', label: 'Ultra', performanceLevel: 'high', targetFps: 60, maximumCloudMasses: 42, skyVolumeLayers: 8 },
  { id: 'high', label: 'High', performanceLevel: 'high', targetFps: 60, maximumCloudMasses: 30, skyVolumeLayers: 6 },
  { id: 'balanced', label: 'Balanced', performanceLevel: 'balanced', targetFps: 45, maximumCloudMasses: 18, skyVolumeLayers: 5 },
  { id: 'low', label: 'Low', performanceLevel: 'low', targetFps: 30, maximumCloudMasses: 10, skyVolumeLayers: 3 },
  { id: 'battery-saver', label: 'Battery Saver', performanceLevel: 'low', targetFps: 24, maximumCloudMasses: 6, skyVolumeLayers: 2 },
] satisfies QualityProfile[]);

export function findQualityProfile(id: unknown): QualityProfile | undefined {
  return QUALITY_PROFILES.find((profile) => profile.id === id);
}

export const QUALITY_PROFILE_CHANGE_EVENT = 'frelka:quality-profile-change';

export interface QualityProfileChangeDetail {
  selection: string;
  profileId: string;
}
