export type LightingPhase = 'dawn' | 'day' | 'sunset' | 'night';

export const LIGHTING_PHASES: readonly LightingPhase[] = ['dawn', 'day', 'sunset', 'night'];

export interface LightingGrade {
  brightness: number;
  contrast: number;
  saturation: number;
  tint: string;
}

export const LIGHTING_GRADES: Readonly<Record<LightingPhase, Readonly<LightingGrade>>> = Object.freeze({
  dawn: { brightness: 0.98, contrast: 1.01, saturation: 0.98, tint: 'rgb(255 174 112 / 0.12)' },
  day: { brightness: 1, contrast: 1, saturation: 1, tint: 'rgb(255 246 220 / 0.025)' },
  sunset: { brightness: 0.94, contrast: 1.04, saturation: 1.06, tint: 'rgb(255 126 82 / 0.16)' },
  night: { brightness: 0.36, contrast: 1.18, saturation: 0.56, tint: 'rgb(8 22 58 / 0.56)' },
});

/** The phase of the computer's wall clock, in its own time zone. */
export function lightingPhaseAt(date: Date): LightingPhase {
  const hours = date.getHours() + date.getMinutes() / 60;
  if (hours >= 4.5 && hours < 7) return 'dawn';
  if (hours >= 7 && hours < 18.5) return 'day';
  if (hours >= 18.5 && hours < 22) return 'sunset';
  return 'night';
}

export function parseLightingOverride(value: string | null): LightingPhase | null {
  return LIGHTING_PHASES.includes(value as LightingPhase) ? (value as LightingPhase) : null;
}
