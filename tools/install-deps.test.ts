// The set-up script stops with a clear message when Node is too old for the
// build tools, before it touches npm.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';

const script = resolve(__dirname, 'install-deps.sh');

describe('install-deps.sh', () => {
  let dir = '';
  afterEach(() => { if (dir) rmSync(dir, { recursive: true, force: true }); });

  // A PATH where node reports the given version and every Debian package
  // reads as installed, so only the version check decides.
  function run(nodeVersion: string): { status: number; stderr: string } {
    dir = mkdtempSync(join(tmpdir(), 'frelka-deps-'));
    const stub = (name: string, body: string) => {
      writeFileSync(join(dir, name), `#!/bin/sh\n${body}\n`);
      chmodSync(join(dir, name), 0o755);
    };
    stub('node', `echo ${nodeVersion}`);
    stub('npm', 'echo "npm must not run" >&2; exit 3');
    stub('dpkg-query', "printf 'install ok installed'");
    stub('cmp', 'exit 0');
    try {
      execFileSync('bash', [script, 'run'], { env: { ...process.env, PATH: `${dir}:${process.env.PATH}` }, stdio: 'pipe' });
      return { status: 0, stderr: '' };
    } catch (error) {
      const failed = error as { status: number; stderr: Buffer };
      return { status: failed.status, stderr: failed.stderr.toString() };
    }
  }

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
