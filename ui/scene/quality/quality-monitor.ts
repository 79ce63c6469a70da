// The performance monitor's arithmetic: the frame-rate history, the field
// texts and the reason line. Pure, so the selector only reads and writes.
import type { QualityProfile } from './quality-profiles';

export const FPS_HISTORY_LIMIT = 120;
const MISSING = '—';

/** The most recent frame-rate samples, a minute of them at the 500 ms refresh. */
export class FpsHistory {
  private samples: number[] = [];

  /** Only real rates count: a meter that has not measured yet adds nothing. */
  add(fps: number): void {
    if (!(fps > 0)) return;
    this.samples.push(fps);
    if (this.samples.length > FPS_HISTORY_LIMIT) this.samples.shift();
  }

  clear(): void {
    this.samples = [];
  }

  get size(): number {
    return this.samples.length;
  }

  get average(): number {
    return this.samples.length === 0 ? 0 : this.samples.reduce((sum, fps) => sum + fps, 0) / this.samples.length;
  }

  get minimum(): number {
    return this.samples.length === 0 ? 0 : Math.min(...this.samples);
  }

  get maximum(): number {
    return this.samples.length === 0 ? 0 : Math.max(...this.samples);
  }
}

export interface ReasonInput {
  fps: number;
  frameTimeMs: number;
  selection: string;
  graphicsProfile: string | null;
  motionProfile: string | null;
  profile: QualityProfile;
}

export function reasonLine(input: ReasonInput): string {
  const { fps, profile } = input;
  if (!(fps > 0)) return 'Mælingar hitna upp…';
  const measured = `Núverandi mæling er ${fps} FPS (${input.frameTimeMs.toFixed(1)} ms á ramma).`;
  if (input.selection === 'auto' && input.graphicsProfile === 'legacy') return `Auto valdi Low vegna legacy graphics. ${measured}`;
  if (input.motionProfile === 'static') return `Artwork motion er óvirkt. ${measured}`;
  if (fps < profile.targetFps - 8) return `FPS er undir ${profile.targetFps}. Næsta skref er að einangra CSS og compositor-kostnað.`;
  return `${profile.label} heldur ${fps} FPS. HUD safnar afkasta- og camera-mælingum.`;
}

/** A positive number with its decimals and unit; "—" for a missing or zero value. */
export function measureText(value: number, decimals: number, unit = ''): string {
  return value > 0 ? `${value.toFixed(decimals)}${unit}` : MISSING;
}

/** Joins parts with a separator, or "—" when any part is missing. */
export function joined(parts: readonly (string | null)[], separator: string, suffix = ''): string {
  if (parts.some((part) => part === null || part === '' || part === MISSING)) return MISSING;
  return parts.map((part) => `${part}${suffix}`).join(separator);
}
