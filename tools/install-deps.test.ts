// The set-up script stops with a clear message when Node is too old for the
// build tools, before it touches npm.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';

const script = resolve(__dirname, 'install-deps.sh');

describe('install-deps.sh', () => {
  let dir = '';
  afterEach(() => { if (dir) rmSync(dir, { recursive: true, force: true }); });

  // A PATH where node reports the given version and every Debian package
  // reads as installed (or, with `missing`, none does and apt-get records what
  // it is asked for), so only the version check decides.
  function run(nodeVersion: string, mode = 'run', missing = false): { status: number; stderr: string; installed: string[] } {
    dir = mkdtempSync(join(tmpdir(), 'frelka-deps-'));
    const stub = (name: string, body: string) => {
      writeFileSync(join(dir, name), `#!/bin/sh\n${body}\n`);
      chmodSync(join(dir, name), 0o755);
    };
    stub('node', `echo ${nodeVersion}`);
    stub('npm', 'echo "npm must not run" >&2; exit 3');
    stub('dpkg-query', missing ? "printf 'unknown ok not-installed'" : "printf 'install ok installed'");
    stub('cmp', 'exit 0');
    stub('sudo', 'exec "$@"');
    const log = join(dir, 'apt-get.log');
    stub('apt-get', `printf '%s\\n' "$@" >> '${log}'`);
    const installed = (): string[] => {
      try { return readFileSync(log, 'utf8').split('\n').filter((word) => /^[a-z0-9][a-z0-9.+-]+$/.test(word) && word !== 'install'); } catch { return []; }
    };
    try {
      execFileSync('bash', [script, mode], { env: { ...process.env, PATH: `${dir}:${process.env.PATH}` }, stdio: 'pipe' });
      return { status: 0, stderr: '', installed: installed() };
    } catch (error) {
      const failed = error as { status: number; stderr: Buffer };
      return { status: failed.status, stderr: failed.stderr.toString(), installed: installed() };
    }
  }

  it('installs only what building and running need for "run", and the test tools too otherwise', () => {
    const forRun = run('v20.19.0', 'run', true).installed;
    expect(forRun).toEqual(expect.arrayContaining(['cmake', 'libwebkit2gtk-4.1-dev', 'libcurl4-openssl-dev', 'librsvg2-common']));
    for (const testTool of ['chromium', 'webkit2gtk-driver', 'xvfb', 'libgtest-dev', 'googletest', 'desktop-file-utils']) {
      expect(forRun).not.toContain(testTool);
    }
    rmSync(dir, { recursive: true, force: true });
    const all = run('v20.19.0', 'all', true).installed;
    expect(all).toEqual(expect.arrayContaining(['libwebkit2gtk-4.1-dev', 'chromium', 'webkit2gtk-driver', 'xvfb', 'libgtest-dev', 'desktop-file-utils', 'appstream']));
  });

  it.each([
    ['v18.19.0', 1],
    ['v20.18.3', 1],
    ['v20.19.0', 0],
    ['v22.1.0', 0],
  ])('with Node %s exits %i', (version, status) => {
    const result = run(version);
    expect(result.status, result.stderr).toBe(status);
    if (status !== 0) {
      expect(result.stderr).toContain(`Node.js 20.19 or newer is needed to build the interface; found: ${version}.`);
      expect(result.stderr).not.toContain('npm must not run');
    }
  });
});
