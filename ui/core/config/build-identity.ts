import { settings } from './settings';

export const APP_VERSION = settings.app_version;

export type BuildPlatform = 'windows' | 'linux' | 'macos' | 'other';

export interface BuildIdentity {
  readonly version: string;
  readonly commit: string;
  readonly branch: string;
  readonly buildNumber: string;
  readonly profile: string;
  readonly runtime: string;
  readonly platform: BuildPlatform;
}

export interface BuildIdentityInput {
  commit: string;
  branch: string;
  buildNumber: string;
  profile: string;
  invokeBridgePresent: boolean;
  userAgent: string;
}

export function platformFromUserAgent(userAgent: string): BuildPlatform {
  const text = userAgent.toLowerCase();
  if (text.includes('windows')) return 'windows';
  if (text.includes('linux')) return 'linux';
  if (text.includes('macintosh') || text.includes('mac os')) return 'macos';
  return 'other';
}

function orDefault(value: string, fallback: string): string {
  return value.trim() === '' ? fallback : value;
}

export function createBuildIdentity(input: BuildIdentityInput): BuildIdentity {
  return Object.freeze({
    version: APP_VERSION,
    commit: orDefault(input.commit, 'local'),
    branch: orDefault(input.branch, 'local'),
    buildNumber: orDefault(input.buildNumber, 'local'),
    profile: orDefault(input.profile, 'production'),
    runtime: input.invokeBridgePresent ? 'webkitgtk' : 'web',
    platform: platformFromUserAgent(input.userAgent),
  });
}

export const buildIdentity: BuildIdentity = createBuildIdentity({
  commit: String(settings.build_commit ?? ''),
  branch: String(settings.build_branch ?? ''),
  buildNumber: String(settings.build_number ?? ''),
  profile: String(settings.runtime_profile ?? ''),
  invokeBridgePresent:
    typeof globalThis === 'object' && typeof (globalThis as { __FRELKA_INVOKE__?: unknown }).__FRELKA_INVOKE__ === 'function',
  userAgent: typeof navigator === 'undefined' ? '' : navigator.userAgent,
});
