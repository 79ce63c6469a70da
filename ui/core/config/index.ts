export { settings, runtimeProfileOf, uiVariantOf } from './settings';
export type { FrelkaSettings, RuntimeProfile, UiVariant } from './settings';
export { runtimeConfig, runtimeProfile, uiVariant, createRuntimeConfig } from './runtime-config';
export type { RuntimeConfig } from './runtime-config';
export { buildIdentity, createBuildIdentity, platformFromUserAgent, APP_VERSION } from './build-identity';
export type { BuildIdentity, BuildPlatform } from './build-identity';
