// The resolved build settings, compiled into the bundle by the build (see
// ui/vite.config.ts and vitest.config.ts, which define __FRELKA_SETTINGS__).
// Code run without a build (scripts under tsx) gets the checked-in defaults
// with the same FRELKA_<KEY> environment overrides the build would apply.
import defaults from '../../../config/settings.defaults.json';
import { name as appName, version as appVersion } from '../../../package.json';

export type RuntimeProfile = 'production' | 'tester' | 'development';
export type UiVariant = 'classic' | 'clear';

export interface FrelkaSettings {
  readonly app_name: string;
  readonly app_version: string;
  readonly runtime_profile: string;
  readonly ui_variant: string;
  readonly build_commit: string;
  readonly build_branch: string;
  readonly build_number: string;
  readonly imo_xml_base_url: string;
  readonly imo_api_base_url: string;
  readonly swpc_base_url: string;
  readonly open_meteo_base_url: string;
  readonly open_meteo_air_quality_base_url: string;
  readonly vegagerdin_map_base_url: string;
  readonly umferdin_base_url: string;
  readonly routing_base_url: string;
  readonly map_style_base_url: string;
  readonly map_tiles_api_key: string;
  readonly ust_base_url: string;
  readonly imo_avalanche_base_url: string;
  readonly [key: string]: string;
}

declare const __FRELKA_SETTINGS__: FrelkaSettings | undefined;

function unbuiltSettings(): FrelkaSettings {
  const env = (globalThis as { process?: { env?: Record<string, string | undefined> } }).process?.env ?? {};
  const resolved: Record<string, string> = {};
  for (const [key, value] of Object.entries(defaults as Record<string, string>)) {
    const override = env[`FRELKA_${key.toUpperCase()}`];
    const text = override ?? String(value);
    resolved[key] = key.endsWith('_base_url') ? text.replace(/\/+$/, '') : text;
  }
  resolved.app_name = appName;
  resolved.app_version = appVersion;
  return resolved as FrelkaSettings;
}

export const settings: FrelkaSettings = Object.freeze({
  ...(typeof __FRELKA_SETTINGS__ === 'undefined' ? unbuiltSettings() : __FRELKA_SETTINGS__),
});

export function runtimeProfileOf(value: string): RuntimeProfile {
  return value === 'tester' || value === 'development' ? value : 'production';
}

export function uiVariantOf(value: string): UiVariant {
  return value === 'clear' ? 'clear' : 'classic';
}
