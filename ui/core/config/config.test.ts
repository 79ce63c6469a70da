import { describe, expect, it } from 'vitest';
import { createBuildIdentity, platformFromUserAgent } from './build-identity';
import { createRuntimeConfig } from './runtime-config';
import { settings } from './settings';

describe('RuntimeConfig', () => {
  it.each([
    ['production', '?developer=1', false, false],
    ['tester', '', false, true],
    ['tester', '?developer=1', true, true],
    ['tester', '?developer=true', false, true],
    ['development', '', true, false],
  ] as const)('%s %s', (profile, search, developerTools, testerBuild) => {
    expect(createRuntimeConfig(profile, search)).toEqual({ profile, developerTools, diagnostics: developerTools, testerBuild });
  });
});

describe('BuildIdentity', () => {
  it('fills blanks and names the runtime', () => {
    const identity = createBuildIdentity({
      commit: '', branch: ' ', buildNumber: '42', profile: '', invokeBridgePresent: true, userAgent: 'Mozilla/5.0 (X11; Linux x86_64)',
    });
    expect(identity).toEqual({
      version: '0.1.2', commit: 'local', branch: 'local', buildNumber: '42', profile: 'production', runtime: 'webkitgtk', platform: 'linux',
    });
    expect(Object.isFrozen(identity)).toBe(true);
  });

  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'macos'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'linux'],
    ['Mozilla/5.0 (Linux; Android 14; Windows compatible)', 'windows'],
    ['', 'other'],
  ])('%s is %s', (userAgent, platform) => {
    expect(platformFromUserAgent(userAgent)).toBe(platform);
  });
});

describe('settings', () => {
  it('carries every base URL of the build without a trailing slash', () => {
    for (const key of ['imo_xml_base_url', 'imo_api_base_url', 'swpc_base_url', 'open_meteo_base_url', 'vegagerdin_map_base_url', 'umferdin_base_url']) {
      expect(settings[key], key).toMatch(/^https?:\/\/[^\s]+[^/]$/);
    }
  });
});
