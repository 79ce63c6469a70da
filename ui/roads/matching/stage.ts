// What every matching stage reports besides its result: a status and issues.
import type { StageStatus } from './attribution';

export type { StageStatus };

export type IssueSeverity = 'info' | 'warning' | 'error';

export interface StageIssue {
  readonly code: string;
  readonly severity: IssueSeverity;
  readonly message: string;
  readonly sourceId?: string;
  readonly chunkIndex?: number;
  readonly routeWindowStartMeters?: number;
  readonly routeWindowEndMeters?: number;
}

export function issue(code: string, severity: IssueSeverity, message: string, extra: Partial<StageIssue> = {}): StageIssue {
  return { code, severity, message, ...extra };
}

export const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
