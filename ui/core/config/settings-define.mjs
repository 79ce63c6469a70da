// Shared by the Vite and Vitest configs: the settings record to compile in.
// FRELKA_SETTINGS_FILE names a resolved settings file; without it the defaults
// are resolved on the spot.
import { readFileSync } from 'node:fs';
import { resolveSettings } from '../../../tools/settings.mjs';

export function loadSettings(env = process.env) {
  const file = env.FRELKA_SETTINGS_FILE;
  if (file) return JSON.parse(readFileSync(file, 'utf8'));
  return resolveSettings(env);
}

export function settingsDefine(env = process.env) {
  return { __FRELKA_SETTINGS__: JSON.stringify(loadSettings(env)) };
}
