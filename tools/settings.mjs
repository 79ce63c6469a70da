#!/usr/bin/env node
// Resolves the build settings: the checked-in defaults, overridden by
// FRELKA_<KEY> environment variables, with the build identity filled from git
// when it is not given. FRELKA_FIXTURE_ORIGIN points every base URL of
// fixtures/base-urls.json at the fixture service (the fixture build). Writes the merged record as JSON (to a file or stdout).
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function git(args) {
  try {
    return execFileSync('git', args, { cwd: root, stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
  } catch {
    return '';
  }
}

/** The path under the fixture service of every service's base URL. */
export function fixtureBasePaths() {
  return JSON.parse(readFileSync(resolve(root, 'fixtures/base-urls.json'), 'utf8'));
}

export function resolveSettings(env = process.env) {
  const defaults = JSON.parse(readFileSync(resolve(root, 'config/settings.defaults.json'), 'utf8'));
  const fixtureOrigin = env.FRELKA_FIXTURE_ORIGIN?.replace(/\/+$/, '');
  const fixturePaths = fixtureOrigin ? fixtureBasePaths() : {};
  const settings = {};
  for (const [key, value] of Object.entries(defaults)) {
    const atFixture = key in fixturePaths ? `${fixtureOrigin}${fixturePaths[key]}` : undefined;
    const override = env[`FRELKA_${key.toUpperCase()}`] ?? atFixture;
    settings[key] = override !== undefined ? override : value;
  }
  // The program's name and version live in package.json alone.
  const pkg = JSON.parse(readFileSync(resolve(root, 'package.json'), 'utf8'));
  settings.app_name = pkg.name;
  settings.app_version = pkg.version;
  if (!settings.build_commit) settings.build_commit = git(['rev-parse', '--short=12', 'HEAD']);
  if (!settings.build_branch) settings.build_branch = git(['rev-parse', '--abbrev-ref', 'HEAD']);
  if (!settings.build_number) settings.build_number = git(['rev-list', '--count', 'HEAD']);
  for (const key of Object.keys(settings)) {
    if (key.endsWith('_base_url')) settings[key] = String(settings[key]).replace(/\/+$/, '');
  }
  return settings;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const text = JSON.stringify(resolveSettings(), null, 2) + '\n';
  const out = process.argv[2];
  if (!out) {
    process.stdout.write(text);
  } else {
    mkdirSync(dirname(resolve(out)), { recursive: true });
    let previous = '';
    try { previous = readFileSync(out, 'utf8'); } catch { /* first run */ }
    // Leave the file untouched when nothing changed so builds stay incremental.
    if (previous !== text) writeFileSync(out, text);
  }
}
