import { runtimeProfileOf, settings, uiVariantOf, type RuntimeProfile, type UiVariant } from './settings';

export interface RuntimeConfig {
  readonly profile: RuntimeProfile;
  readonly developerTools: boolean;
  readonly diagnostics: boolean;
  readonly testerBuild: boolean;
}

export function createRuntimeConfig(profile: RuntimeProfile, search: string): RuntimeConfig {
  const developerParam = new URLSearchParams(search).get('developer');
  const developerTools = profile === 'development' || (profile === 'tester' && developerParam === '1');
  return Object.freeze({
    profile,
    developerTools,
    diagnostics: developerTools,
    testerBuild: profile === 'tester',
  });
}

export const runtimeProfile: RuntimeProfile = runtimeProfileOf(settings.runtime_profile);
export const uiVariant: UiVariant = uiVariantOf(settings.ui_variant);

function currentSearch(): string {
  return typeof location === 'undefined' ? '' : location.search;
}

export const runtimeConfig: RuntimeConfig = createRuntimeConfig(runtimeProfile, currentSearch());
